// Position, rotation and scale of a scene object, local to its parent.
//
// Only the local values are stored; world values are derived on demand by
// walking up the parents (hierarchies here are a few levels deep, so this is
// cheaper than keeping caches coherent). World position composes each level
// as parentPoint = localPosition + R(localEuler) * (localScale ⊙ childPoint).
// World scale is the componentwise product of the scales up the chain, which
// is exact for the axis-aligned scales (and mirror flips) the game uses.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }
  // The parent's transform, or nullptr at the root.
  Transform* Parent() const;

  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Vector3& LocalEulerAngles() const { return localEulerAngles_; }
  void SetLocalEulerAngles(const Vector3& degrees) { localEulerAngles_ = degrees; }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  // World rotation as Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& worldDegrees);
  Matrix3 Rotation() const;
  Vector3 LossyScale() const;

  // A point in this transform's local space to world space, and back.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

 private:
  SceneObject* owner_;
  Vector3 localPosition_{};
  Vector3 localEulerAngles_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
