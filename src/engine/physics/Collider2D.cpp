#include "engine/physics/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

const std::string& Collider2D::Tag() const { return Object().Tag(); }

bool Collider2D::CompareTag(std::string_view tag) const { return Object().CompareTag(tag); }

int Collider2D::Layer() const { return Object().Layer(); }

bool Collider2D::IsTouching(const Collider2D& other) const {
  return world_ != nullptr && world_ == other.world_ && world_->IsTouching(*this, other);
}

Collider2D::~Collider2D() {
  // Normally gone already (OnDisable runs before an object is freed); this
  // only guards against a world keeping a pointer to freed memory.
  if (world_ != nullptr) {
    world_->ForgetCollider(*this);
  }
}

void Collider2D::OnBuilt() {
  // A pooled copy joins the world only while it is shown; the world keeps
  // room for every collider built, so the most shown at once fit.
  if (PhysicsWorld* world = PhysicsWorld::ForLive(GetScene())) {
    world->NoteColliderBuilt();
  }
}

void Collider2D::OnEnable() {
  if (body_ == nullptr) {
    body_ = Object().GetComponent<Rigidbody2D>();
  }
  if (world_ == nullptr) {
    if (PhysicsWorld* world = PhysicsWorld::ForLive(GetScene())) {
      world->AddCollider(*this);
    }
  }
}

void Collider2D::OnDisable() {
  if (world_ != nullptr) {
    world_->RemoveCollider(*this);
  }
}

}  // namespace engine
