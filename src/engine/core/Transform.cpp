#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

float SafeInverse(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

const Matrix3& Transform::LocalRotation() const {
  if (!hasLocalRotation_) {
    localRotation_ = Matrix3::FromEuler(localEulerAngles_);
    hasLocalRotation_ = true;
  }
  return localRotation_;
}

void Transform::MarkWorldDirty() {
  if (cached_ == 0) {
    return;  // nothing cached here, so nothing below either
  }
  cached_ = 0;
  for (SceneObject* child : owner_->Children()) {
    child->GetTransform().MarkWorldDirty();
  }
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 inParent = localPosition_ + LocalRotation() * Vector3::Scale(localScale_, local);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* parent = Parent();
  const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  const Vector3 rotated = LocalRotation().Transposed() * (inParent - localPosition_);
  return {rotated.x * SafeInverse(localScale_.x), rotated.y * SafeInverse(localScale_.y),
          rotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::Position() const {
  if ((cached_ & kWorldPosition) == 0) {
    const Transform* parent = Parent();
    if (parent != nullptr) {
      parent->Position();  // cached before this one: see the head comment
      worldPosition_ = parent->TransformPoint(localPosition_);
    } else {
      worldPosition_ = localPosition_;
    }
    cached_ |= kWorldPosition;
  }
  return worldPosition_;
}

const Transform::WorldPoints& Transform::UnitPoints() const {
  if ((cached_ & kWorldPoints) == 0) {
    if (const Transform* parent = Parent()) {
      parent->Position();  // cached before this one: see the head comment
    }
    worldPoints_.origin = TransformPoint({0.0f, 0.0f, 0.0f});
    worldPoints_.unitX = TransformPoint({1.0f, 0.0f, 0.0f});
    worldPoints_.unitY = TransformPoint({0.0f, 1.0f, 0.0f});
    cached_ |= kWorldPoints;
  }
  return worldPoints_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Matrix3 Transform::Rotation() const {
  if ((cached_ & kWorldRotation) == 0) {
    const Transform* parent = Parent();
    worldRotation_ = parent ? parent->Rotation() * LocalRotation() : LocalRotation();
    cached_ |= kWorldRotation;
  }
  return worldRotation_;
}

Vector3 Transform::EulerAngles() const {
  if (Parent() == nullptr) {
    return {NormalizeAngle(localEulerAngles_.x), NormalizeAngle(localEulerAngles_.y),
            NormalizeAngle(localEulerAngles_.z)};
  }
  return Rotation().ToEuler();
}

void Transform::SetEulerAngles(const Vector3& worldDegrees) {
  const Transform* parent = Parent();
  if (parent == nullptr) {
    SetLocalEulerAngles(worldDegrees);
    return;
  }
  SetLocalEulerAngles((parent->Rotation().Transposed() * Matrix3::FromEuler(worldDegrees)).ToEuler());
}

Vector3 Transform::LossyScale() const {
  if ((cached_ & kWorldScale) == 0) {
    const Transform* parent = Parent();
    worldScale_ = parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
    cached_ |= kWorldScale;
  }
  return worldScale_;
}

}  // namespace engine
