// Position, rotation and scale of a scene object, local to its parent.
//
// The local values are the truth; world values are derived from them by
// walking up the parents. World position composes each level as
//   parentPoint = localPosition + R(localEuler) * (localScale ⊙ childPoint).
// World scale is the componentwise product of the scales up the chain, which
// is exact for the axis-aligned scales (and mirror flips) the game uses.
//
// Two caches keep that walk cheap without changing a single bit of what it
// computes: each transform keeps R(localEuler) until its angles change (no
// trigonometry per query), and remembers its world position, rotation and
// scale once asked, computed exactly as the walk would. A change of any
// local value, or of the parent, marks the transform and its subtree dirty.
// A transform's world values are only ever cached after its parent's (a
// query fills the parent first), so a dirty transform has a dirty subtree
// and marking stops at the first one already dirty.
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
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkWorldDirty();
  }
  const Vector3& LocalEulerAngles() const { return localEulerAngles_; }
  void SetLocalEulerAngles(const Vector3& degrees) {
    localEulerAngles_ = degrees;
    hasLocalRotation_ = false;
    MarkWorldDirty();
  }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkWorldDirty();
  }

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

  // Where this transform's origin and unit x and y points land in the world:
  // TransformPoint of (0,0,0), (1,0,0) and (0,1,0), remembered like the
  // world position (a particle effect reads its frame every step).
  struct WorldPoints {
    Vector3 origin;
    Vector3 unitX;
    Vector3 unitY;
  };
  const WorldPoints& UnitPoints() const;

  // The parent changed: the world values are to be derived again.
  void MarkWorldDirty();

 private:
  enum CachedWorld : unsigned char { kWorldPosition = 1, kWorldRotation = 2, kWorldScale = 4, kWorldPoints = 8 };

  const Matrix3& LocalRotation() const;

  SceneObject* owner_;
  Vector3 localPosition_{};
  Vector3 localEulerAngles_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  mutable Matrix3 localRotation_{};
  mutable bool hasLocalRotation_ = false;
  mutable unsigned char cached_ = 0;      // CachedWorld bits
  mutable Vector3 worldPosition_{};
  mutable Matrix3 worldRotation_{};
  mutable Vector3 worldScale_{};
  mutable WorldPoints worldPoints_{};
};

}  // namespace engine
