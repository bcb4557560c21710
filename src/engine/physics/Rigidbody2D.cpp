/*
 * Moves an object by its velocities once per fixed step and manages the body's membership in the
 * scene's world. The setters and AddForce only change stored state, which Integrate later turns
 * into transform changes. Enabling links the object's colliders and joins the world; disabling or
 * destruction leaves it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (world_ != nullptr) {
    world_->RemoveBody(*this);
  }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (type_ == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0.0f;
  }
  // A kinematic body keeps its velocity but loses any waiting force, which would otherwise act if
  // it became dynamic again.
  if (type_ != RigidbodyType2D::Dynamic) {
    force_ = {};
  }
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
  if (type_ != RigidbodyType2D::Static) {
    velocity_ = velocity;
  }
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (type_ != RigidbodyType2D::Static) {
    angularVelocity_ = degreesPerSecond;
  }
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic) {
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    velocity_ += force / mass_;
  } else {
    force_ += force;
  }
}

Vector2 Rigidbody2D::Position() const { return GetTransform().Position().XY(); }

void Rigidbody2D::Integrate(float dt, const Vector2& gravity) {
  if (type_ == RigidbodyType2D::Static) {
    return;
  }
  if (type_ == RigidbodyType2D::Dynamic) {
    velocity_ += (gravity * gravityScale_ + force_ / mass_) * dt;
    force_ = {};
    // Dividing by 1 + dt * drag cannot reverse the velocity, however large the drag: dt 0.02 with
    // drag 50 halves it.
    if (drag_ > 0.0f) {
      velocity_ = velocity_ * (1.0f / (1.0f + dt * drag_));
    }
    if (angularDrag_ > 0.0f) {
      angularVelocity_ *= 1.0f / (1.0f + dt * angularDrag_);
    }
  }
  Transform& transform = GetTransform();
  if (velocity_.x != 0.0f || velocity_.y != 0.0f) {
    transform.Translate(Vector3(velocity_ * dt, 0.0f));
  }
  if (angularVelocity_ != 0.0f) {
    // About the view axis; for the planar hierarchies of a 2D game a local z
    // turn is the same turn in the world.
    Vector3 euler = transform.LocalEulerAngles();
    euler.z = NormalizeAngle(euler.z + angularVelocity_ * dt);
    transform.SetLocalEulerAngles(euler);
  }
}

void Rigidbody2D::OnEnable() {
  // Attach the colliders of this object (they may have been enabled first).
  for (const auto& component : Object().Components()) {
    if (auto* collider = dynamic_cast<Collider2D*>(component.get())) {
      collider->body_ = this;
    }
  }
  if (world_ == nullptr) {
    // ForLive gives nullptr while the scene tears down; the body then stays out and world_ remains
    // null, so OnDisable and the destructor have nothing to remove.
    if (PhysicsWorld* world = PhysicsWorld::ForLive(GetScene())) {
      world->AddBody(*this);
    }
  }
}

void Rigidbody2D::OnDisable() {
  if (world_ != nullptr) {
    world_->RemoveBody(*this);
  }
}

}  // namespace engine
