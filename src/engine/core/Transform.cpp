#include "engine/core/Transform.h"

#include <bit>
#include <cstdint>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// A zero scale has no inverse; returning 0 avoids the division, and InverseTransformPoint then
// gives 0 on that axis.
float SafeInverse(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// +0 exactly: a -0 position is not the identity (its sign can survive the formula).
bool IsPositiveZero(float v) { return std::bit_cast<std::uint32_t>(v) == 0u; }

bool IsNegativeZero(float v) { return std::bit_cast<std::uint32_t>(v) == 0x80000000u; }

// What an identity level maps back to itself: R^T (v - 0) / 1 adds only
// zeros to a finite coordinate, which leaves a nonzero one and a +0 alone.
bool PassesIdentity(const Vector3& v) {
  return IsFinite(v) && !IsNegativeZero(v.x) && !IsNegativeZero(v.y) && !IsNegativeZero(v.z);
}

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

const Vector3& Transform::InverseScale() const {
  if (!hasInverseScale_) {
    inverseScale_ = {SafeInverse(localScale_.x), SafeInverse(localScale_.y), SafeInverse(localScale_.z)};
    hasInverseScale_ = true;
  }
  return inverseScale_;
}

void Transform::PrepareLocalShape() const {
  const Matrix3& r = LocalRotation();
  bool identity = IsPositiveZero(localPosition_.x) && IsPositiveZero(localPosition_.y) &&
                  IsPositiveZero(localPosition_.z) && localScale_.x == 1.0f && localScale_.y == 1.0f &&
                  localScale_.z == 1.0f;
  // Ones on the diagonal and zeros (of either sign) elsewhere: then, for a
  // finite point, localPosition + R * (scale ⊙ p) is p with any -0 made +0.
  for (int i = 0; i < 3 && identity; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (r.m[i][j] != (i == j ? 1.0f : 0.0f)) {
        identity = false;
        break;
      }
    }
  }
  isLocalIdentity_ = identity;
  hasLocalShape_ = true;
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

void Transform::MarkPositionDirty() {
  if ((cached_ & kPositionDependent) == 0) {
    return;  // no position-dependent value here, so none below either
  }
  cached_ &= static_cast<unsigned char>(~kPositionDependent);
  for (SceneObject* child : owner_->Children()) {
    child->GetTransform().MarkPositionDirty();
  }
}

bool Transform::IsChainIdentity() const {
  if ((cached_ & kChainKnown) == 0) {
    const Transform* parent = Parent();
    chainIdentity_ = IsLocalIdentity() && (parent == nullptr || parent->IsChainIdentity());
    cached_ |= kChainKnown;
  }
  return chainIdentity_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 inParent = IsLocalIdentity() && IsFinite(local)
                               ? Vector3{local.x + 0.0f, local.y + 0.0f, local.z + 0.0f}
                               : localPosition_ + LocalRotation() * Vector3::Scale(localScale_, local);
  const Transform* parent = Parent();
  if (parent == nullptr) {
    return inParent;
  }
  if (parent->IsChainIdentity() && IsFinite(inParent)) {
    return {inParent.x + 0.0f, inParent.y + 0.0f, inParent.z + 0.0f};
  }
  return parent->TransformPoint(inParent);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* parent = Parent();
  // At an identity level a nonzero coordinate, or a +0, comes back as it
  // went in (only a -0 may change sign), so such a point passes a chain of
  // them untouched.
  const Vector3 inParent = parent == nullptr                                         ? world
                           : parent->IsChainIdentity() && PassesIdentity(world) ? world
                                                                               : parent->InverseTransformPoint(world);
  if (IsLocalIdentity() && PassesIdentity(inParent)) {
    return inParent;
  }
  // The transposed rotation applied in place: the same products and sums as
  // Transposed() * d, without building the matrix.
  const Matrix3& r = LocalRotation();
  const Vector3 d = inParent - localPosition_;
  const Vector3 rotated{r.m[0][0] * d.x + r.m[1][0] * d.y + r.m[2][0] * d.z,
                        r.m[0][1] * d.x + r.m[1][1] * d.y + r.m[2][1] * d.z,
                        r.m[0][2] * d.x + r.m[1][2] * d.y + r.m[2][2] * d.z};
  const Vector3& inverse = InverseScale();
  return {rotated.x * inverse.x, rotated.y * inverse.y, rotated.z * inverse.z};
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
    const Transform* parent = Parent();
    if (parent != nullptr && IsLocalIdentity()) {
      // The unit points are finite and carry no -0, so an identity level
      // hands them up unchanged: its points are its parent's (a trail on a
      // bullet, say).
      worldPoints_ = parent->UnitPoints();
      cached_ |= kWorldPoints;
      return worldPoints_;
    }
    if (parent != nullptr) {
      parent->Position();  // cached before this one: see the head comment
    }
    worldPoints_.origin = TransformPoint({0.0f, 0.0f, 0.0f});
    worldPoints_.unitX = TransformPoint({1.0f, 0.0f, 0.0f});
    worldPoints_.unitY = TransformPoint({0.0f, 1.0f, 0.0f});
    cached_ |= kWorldPoints;
  }
  return worldPoints_;
}

const Transform::PlanarFrame& Transform::Planar() const {
  if ((cached_ & kWorldPlanar) != 0) {
    return planar_;
  }
  // Root first: this level composed onto the parent's frame (or onto the
  // world's axes at the root), as a walk from the root down would.
  const Transform* parent = Parent();
  PlanarFrame frame = parent ? parent->Planar() : PlanarFrame{};
  const Vector3& euler = localEulerAngles_;
  if (!frame.isPlanar || euler.x != 0.0f || euler.y != 0.0f) {
    frame.isPlanar = false;
  } else {
    const Vector3& p = localPosition_;
    const Vector3& s = localScale_;
    frame.position = frame.position + frame.axisX * p.x + frame.axisY * p.y;
    if (!hasTurn_) {
      turnCos_ = 1.0f;
      turnSin_ = 0.0f;
      if (euler.z != 0.0f) {
        const float radians = euler.z * kDegToRad;
        turnCos_ = std::cos(radians);
        turnSin_ = std::sin(radians);
      }
      hasTurn_ = true;
    }
    const float c = turnCos_;
    const float sn = turnSin_;
    const Vector2 ax = frame.axisX * (c * s.x) + frame.axisY * (sn * s.x);
    const Vector2 ay = frame.axisX * (-sn * s.y) + frame.axisY * (c * s.y);
    frame.axisX = ax;
    frame.axisY = ay;
  }
  planar_ = frame;
  cached_ |= kWorldPlanar;
  return planar_;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::Translate(const Vector3& worldOffset) {
  const Transform* parent = Parent();
  if (parent == nullptr) {
    SetLocalPosition(localPosition_ + worldOffset);  // at the root the world position is the local one
    return;
  }
  if (parent->IsChainIdentity() && IsFinite(localPosition_)) {
    // Through identity levels the world position is the local one plus 0,
    // and a finite world point without a -0 comes back as itself: the
    // same bits SetPosition(Position() + offset) would give.
    const Vector3 world =
        Vector3{localPosition_.x + 0.0f, localPosition_.y + 0.0f, localPosition_.z + 0.0f} + worldOffset;
    if (PassesIdentity(world)) {
      parent->Position();  // cached before this one: see the head comment
      SetLocalPosition(world);
      worldPosition_ = world;
      cached_ |= kWorldPosition;
      return;
    }
  }
  SetPosition(Position() + worldOffset);
}

Matrix3 Transform::Rotation() const {
  if ((cached_ & kWorldRotation) == 0) {
    const Transform* parent = Parent();
    worldRotation_ = parent ? parent->Rotation() * LocalRotation() : LocalRotation();
    cached_ |= kWorldRotation;
  }
  return worldRotation_;
}

// A root only wraps its stored angles, which spares it the round trip through a matrix.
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
