// A 2D body that moves its object: dynamic (gravity, forces, impulses),
// kinematic (moves at its set velocity, deaf to forces) or static (never
// moves).
//
// The transform is the body's position: each fixed step reads the object's
// world position, advances it and writes it back, so a pool that places a
// bullet or a tween that moves an object between steps is simply where the
// body continues from. Integration is semi-implicit (symplectic) Euler, per
// step of dt:
//   v += dt * (gravity * gravityScale + force / mass)      (dynamic only)
//   v *= 1 / (1 + dt * drag)                                (dynamic only)
//   position += dt * v;   angle += dt * angularVelocity (degrees per second)
// Velocity is updated first and the new velocity moves the body; over n
// steps from rest under gravity g this gives y = g * dt^2 * n (n + 1) / 2,
// which runs ahead of the exact parabola by g * dt * t / 2 (0.1 units after
// 1 s at dt = 0.02 with g = -9.81). It is stable and keeps energy bounded,
// which is why it is the usual choice for games.
//
// Forces added with ForceMode2D::Force act over the next step and are then
// cleared; impulses change the velocity at once by impulse / mass. A body
// that is not simulated stands still and its object's colliders take no part
// in contacts. There is no collision response: bodies pass through each
// other, and contacts are only reported (the game needs triggers only).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  static constexpr float kMinimumMass = 1e-4f;

  Rigidbody2D() = default;
  explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return type_; }
  // Turning a body static stops it.
  void SetBodyType(RigidbodyType2D type);
  bool IsDynamic() const { return type_ == RigidbodyType2D::Dynamic; }

  const Vector2& Velocity() const { return velocity_; }
  // Ignored by a static body.
  void SetVelocity(const Vector2& velocity);
  // Degrees per second about the view axis (counter-clockwise positive).
  float AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond);

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) { gravityScale_ = scale; }
  float Mass() const { return mass_; }
  // Clamped to kMinimumMass.
  void SetMass(float mass) { mass_ = mass > kMinimumMass ? mass : kMinimumMass; }
  // Linear and angular drag per second of a dynamic body (0: none); negative values are treated as 0.
  float Drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag > 0.0f ? drag : 0.0f; }
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag > 0.0f ? drag : 0.0f; }
  bool IsSimulated() const { return isSimulated_; }
  void SetSimulated(bool simulated) { isSimulated_ = simulated; }

  // Dynamic bodies only; kinematic and static bodies ignore forces.
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  // The force waiting for the next step.
  const Vector2& PendingForce() const { return force_; }

  // The object's world position in the plane.
  Vector2 Position() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;

  static constexpr unsigned kNotInWorld = 0xFFFFFFFFu;

  // One fixed step (called by the world for enabled, simulated bodies).
  void Integrate(float dt, const Vector2& gravity);

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_{};
  Vector2 force_{};
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.0f;
  bool isSimulated_ = true;
  // Set only while the body is in the world.
  PhysicsWorld* world_ = nullptr;
  unsigned indexInWorld_ = kNotInWorld;
};

}  // namespace engine
