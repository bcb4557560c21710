/*
 * Keeps the object tree's links and active flags consistent. An object's own flag combines with
 * its parent's cached state; only when the result differs from its own cached state does the scene
 * propagate the change.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, int instanceId, std::string_view name)
    : scene_(&scene), instanceId_(instanceId), name_(name), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  // Under an inactive parent, SetActive(true) records the wish but nowActive stays false, so
  // nothing propagates yet.
  const bool parentActive = parent_ == nullptr || parent_->activeInScene_;
  const bool nowActive = active && parentActive;
  if (nowActive != activeInScene_) {
    scene_->PropagateActive(*this, nowActive);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) {
    return;
  }
  // Refuse to make an object its own ancestor.
  for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      return;
    }
  }
  // Read before relinking, because Position() resolves through the current parent.
  const Vector3 world = transform_.Position();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    if (parent_->destroyPending_) {
      destroyPending_ = true;
    }
  }
  // World values cached through the old parent would otherwise survive here and in descendants.
  transform_.MarkWorldDirty();
  if (worldPositionStays) {
    transform_.SetPosition(world);
  }
  const bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInScene_);
  if (nowActive != activeInScene_) {
    scene_->PropagateActive(*this, nowActive);
  }
}

void SceneObject::SetAsFirstSibling() {
  if (parent_ == nullptr) {
    return;
  }
  auto& siblings = parent_->children_;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) {
    // [A, B, this, C] becomes [this, A, B, C]; the others keep their order.
    std::rotate(siblings.begin(), it, it + 1);
  }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  // Searches direct children only, inactive ones included; the first match wins.
  for (SceneObject* child : children_) {
    if (child->name_ == name) {
      return child;
    }
  }
  return nullptr;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  // Moving the unique_ptr leaves the component in place, so this reference stays valid for
  // registration.
  Component& ref = *component;
  ref.object_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(ref);
}

}  // namespace engine
