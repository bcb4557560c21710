// Base of the 2D colliders: a shape on a scene object that the scene's
// physics world tests for overlaps every fixed step.
//
// A collider takes part while it is enabled and its object is active in the
// scene (its OnEnable / OnDisable hooks join and leave the world), so pools
// that hide and show objects need nothing else. The world-space shape is
// derived from the object's world position, rotation and scale at the moment
// it is asked for (see Pose2D); the offset is in the object's local space.
// Tag and layer are the object's own. A collider on the same object as a
// Rigidbody2D is attached to it; colliders without a body are moved by their
// transforms and are detected all the same.
//
// Contacts are trigger contacts: a pair of overlapping colliders counts when
// at least one of them is a trigger, and then every active, enabled
// component of both objects hears OnTriggerEnter / OnTriggerExit with the
// other collider (see PhysicsWorld for the order and the rules on leaving).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/Pose2D.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  const Vector2& Offset() const { return offset_; }
  void SetOffset(const Vector2& offset) { offset_ = offset; }
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;
  int Layer() const;

  // The body on the same object, if any.
  Rigidbody2D* AttachedRigidbody() const { return body_; }

  // Stable identity within the scene's world, given the first time the
  // collider joins it; contact order is by these ids. 0 before that.
  std::uint32_t Id() const { return id_; }
  // True while the world tests it (enabled, active in the scene, scene alive).
  bool IsInWorld() const { return world_ != nullptr; }

  // The shape in world space as the transforms stand now.
  Shape2D WorldShape() const { return ShapeFor(Pose2D::Of(GetTransform())); }
  Aabb2D Bounds() const { return WorldShape().Bounds(); }
  bool OverlapPoint(const Vector2& worldPoint) const { return ShapeContainsPoint(WorldShape(), worldPoint); }
  // Whether the world currently holds a contact between the two (as of the last step).
  bool IsTouching(const Collider2D& other) const;

 protected:
  Collider2D() = default;
  ~Collider2D() override;

  virtual Shape2D ShapeFor(const Pose2D& pose) const = 0;

  void OnBuilt() final;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  static constexpr std::uint32_t kNotInWorld = 0xFFFFFFFFu;

  Vector2 offset_{};
  bool isTrigger_ = false;
  Rigidbody2D* body_ = nullptr;
  // Set only while the collider is in the world.
  PhysicsWorld* world_ = nullptr;
  std::uint32_t id_ = 0;
  std::uint32_t indexInWorld_ = kNotInWorld;
  std::uint32_t contactCount_ = 0;
};

}  // namespace engine
