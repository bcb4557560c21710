// Position, rotation and scale of a scene object, local to its parent.
//
// The local values are the truth; world values are derived from them by
// walking up the parents. World position composes each level as
//   parentPoint = localPosition + R(localEuler) * (localScale ⊙ childPoint).
// World scale is the componentwise product of the scales up the chain, which
// is exact for the axis-aligned scales (and mirror flips) the game uses.
//
// Caches keep that walk cheap without changing a single bit of what it
// computes:
//   - each transform keeps R(localEuler) (and the cosine and sine of its z
//     angle) until its angles change, and the inverse of its scale until the
//     scale changes, so no query does trigonometry or divides;
//   - a level whose local values are exactly the identity (position +0,
//     angles giving a matrix of ones and zeros, scale 1: the pools' and
//     groups' containers) maps a finite point p to p + 0 (what the full
//     formula gives, bit for bit: it only turns a -0 into +0), and back maps
//     a finite point without a -0 to itself, so walks pass through a chain
//     of them without arithmetic;
//   - world position, rotation, scale, the unit points and the planar frame
//     are remembered once asked, computed exactly as the walk would. A change
//     of the local position forgets only what depends on positions (this
//     transform's and its subtree's positions, points and frames: rotations
//     and scales stay); a change of angles or scale, or of the parent,
//     forgets everything of the subtree. A transform's world values are only
//     ever cached after its parent's (a query fills the parent first), so a
//     transform that has forgotten them has a subtree that has too, and
//     forgetting stops at the first one with nothing to forget.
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
    hasLocalShape_ = false;
    MarkPositionDirty();
  }
  const Vector3& LocalEulerAngles() const { return localEulerAngles_; }
  void SetLocalEulerAngles(const Vector3& degrees) {
    localEulerAngles_ = degrees;
    hasLocalRotation_ = false;
    hasTurn_ = false;
    hasLocalShape_ = false;
    MarkWorldDirty();
  }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    hasInverseScale_ = false;
    hasLocalShape_ = false;
    MarkWorldDirty();
  }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  // SetPosition(Position() + worldOffset), bit for bit; under a chain of
  // identity levels (a pooled bullet in its container) it is one addition
  // per axis, and the new world position is remembered.
  void Translate(const Vector3& worldOffset);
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

  // Where the local 2D frame lies in the world when every level up the chain
  // turns only about z (isPlanar): the origin and the images of the unit x
  // and y vectors, composed root first in 2D with the cosine and sine of
  // each level's z angle. The physics' colliders read it every step.
  struct PlanarFrame {
    Vector2 position;
    Vector2 axisX{1.0f, 0.0f};
    Vector2 axisY{0.0f, 1.0f};
    bool isPlanar = true;
  };
  const PlanarFrame& Planar() const;

  // The parent changed: the world values are to be derived again.
  void MarkWorldDirty();

 private:
  enum CachedWorld : unsigned char {
    kWorldPosition = 1,
    kWorldRotation = 2,
    kWorldScale = 4,
    kWorldPoints = 8,
    kWorldPlanar = 16,
    kChainKnown = 32,  // chainIdentity_ holds
  };
  static constexpr unsigned char kPositionDependent = kWorldPosition | kWorldPoints | kWorldPlanar | kChainKnown;

  const Matrix3& LocalRotation() const;
  // Whether the local values are exactly the identity, derived again after any local change.
  void PrepareLocalShape() const;
  const Vector3& InverseScale() const;
  bool IsLocalIdentity() const {
    if (!hasLocalShape_) {
      PrepareLocalShape();
    }
    return isLocalIdentity_;
  }
  // Whether this level and every one above it are the identity: then a
  // finite point maps to the world as p + 0, and a finite world point with
  // no -0 maps back to itself.
  bool IsChainIdentity() const;
  // The local position changed: forgets what depends on positions, here and below.
  void MarkPositionDirty();

  SceneObject* owner_;
  Vector3 localPosition_{};
  Vector3 localEulerAngles_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  mutable Matrix3 localRotation_{};
  mutable bool hasLocalRotation_ = false;
  mutable bool hasLocalShape_ = false;
  mutable bool isLocalIdentity_ = false;
  mutable bool hasInverseScale_ = false;
  mutable Vector3 inverseScale_{1.0f, 1.0f, 1.0f};
  // cos and sin of the local z angle (1 and 0 for a zero angle), until the angles change.
  mutable bool hasTurn_ = false;
  mutable float turnCos_ = 1.0f;
  mutable float turnSin_ = 0.0f;
  mutable unsigned char cached_ = 0;      // CachedWorld bits
  mutable Vector3 worldPosition_{};
  mutable Matrix3 worldRotation_{};
  mutable Vector3 worldScale_{};
  mutable WorldPoints worldPoints_{};
  mutable PlanarFrame planar_{};
  mutable bool chainIdentity_ = false;
};

}  // namespace engine
