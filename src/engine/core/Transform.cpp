/*
 * Derives world position, rotation and scale by recursing up the parent chain, and turns world
 * values back into the local ones that are stored. Nothing is cached, so a change to an ancestor
 * shows in the next read, and the cost of a call grows with the object's depth.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// A zero scale has no inverse; returning 0 avoids the division, and InverseTransformPoint then
// gives 0 on that axis.
float SafeInverse(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 inParent =
      localPosition_ + Matrix3::FromEuler(localEulerAngles_) * Vector3::Scale(localScale_, local);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the ancestors first, then this level's translation, rotation
// and scale. The transpose serves as the inverse because the matrix is a pure rotation.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* parent = Parent();
  const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  const Vector3 rotated = Matrix3::FromEuler(localEulerAngles_).Transposed() * (inParent - localPosition_);
  return {rotated.x * SafeInverse(localScale_.x), rotated.y * SafeInverse(localScale_.y),
          rotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Matrix3 Transform::Rotation() const {
  const Matrix3 local = Matrix3::FromEuler(localEulerAngles_);
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * local : local;
}

// A root only wraps its stored angles, which spares it the round trip through a matrix.
Vector3 Transform::EulerAngles() const {
  if (Parent() == nullptr) {
    return {NormalizeAngle(localEulerAngles_.x), NormalizeAngle(localEulerAngles_.y),
            NormalizeAngle(localEulerAngles_.z)};
  }
  return Rotation().ToEuler();
}

// Solves parent rotation * local rotation = world rotation for the local one.
void Transform::SetEulerAngles(const Vector3& worldDegrees) {
  const Transform* parent = Parent();
  if (parent == nullptr) {
    localEulerAngles_ = worldDegrees;
    return;
  }
  localEulerAngles_ = (parent->Rotation().Transposed() * Matrix3::FromEuler(worldDegrees)).ToEuler();
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace engine
