// Small builders and a recording component shared by the physics tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

// Writes "<object> enter|exit <other object>" for every trigger hook it hears.
class TriggerRecorder : public engine::Component {
 public:
  // The log is borrowed, not owned, and must outlive the recorder. Several recorders can share one
  // log to show the order of events across objects; with null they only count.
  explicit TriggerRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}

  int enters = 0;
  int exits = 0;
  // Overwritten by exits as well as enters.
  engine::Collider2D* lastOther = nullptr;
  std::function<void(engine::Collider2D&)> onEnter;
  std::function<void(engine::Collider2D&)> onExit;

  void OnTriggerEnter(engine::Collider2D& other) override {
    ++enters;
    lastOther = &other;
    if (log_ != nullptr) {
      log_->push_back(Object().Name() + " enter " + other.Object().Name());
    }
    // Runs last, so the callback sees the counters and log already updated. An empty std::function
    // throws when called, hence the test.
    if (onEnter) {
      onEnter(other);
    }
  }
  void OnTriggerExit(engine::Collider2D& other) override {
    ++exits;
    lastOther = &other;
    if (log_ != nullptr) {
      log_->push_back(Object().Name() + " exit " + other.Object().Name());
    }
    if (onExit) {
      onExit(other);
    }
  }

 private:
  std::vector<std::string>* log_;
};

// The position is local: with a parent, it is an offset in the parent's space. The scene creates
// the object and the caller gets a reference.
inline engine::SceneObject& MakeObject(engine::Scene& scene, const std::string& name, engine::Vector2 position,
                                       engine::SceneObject* parent = nullptr) {
  engine::SceneObject& object = scene.CreateObject(name, parent);
  object.GetTransform().SetLocalPosition(engine::Vector3(position));
  return object;
}

// Colliders are triggers unless the caller says otherwise, since two solid ones produce no pair in
// the broad phase.
inline engine::CircleCollider2D& AddCircle(engine::SceneObject& object, float radius, bool isTrigger = true) {
  auto& collider = object.AddComponent<engine::CircleCollider2D>(radius);
  collider.SetTrigger(isTrigger);
  return collider;
}

// The size is the full width and height, unlike Shape2D::Box, which takes half extents: a size of
// 0.5 reaches 0.25 to each side.
inline engine::BoxCollider2D& AddBox(engine::SceneObject& object, engine::Vector2 size, bool isTrigger = true) {
  auto& collider = object.AddComponent<engine::BoxCollider2D>(size);
  collider.SetTrigger(isTrigger);
  return collider;
}

}  // namespace physicstest
