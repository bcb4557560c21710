// A node of the scene: name, tag, instance id, active flag, parent, transform
// and the components it owns.
//
// "Active in the scene" means the object and every parent are active; the
// flag is cached on each object and updated by the scene when an ancestor
// changes, so the hot checks (is this enemy alive?) are one load.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, int instanceId, std::string_view name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& GetScene() const { return *scene_; }
  int GetInstanceID() const { return instanceId_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // A free integer for the front end (sorting layer, physics layer); the engine does not read it.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInScene() const { return activeInScene_; }
  void SetActive(bool active);
  // True once Scene::Destroy was called on it or an ancestor.
  bool IsDestroyPending() const { return destroyPending_; }

  SceneObject* Parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position is kept (rotation and
  // scale keep their local values). nullptr makes it a root.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  // Makes room for this many children, so objects moved under it later in
  // play (an effect outliving its owner) do not grow the list then.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  // Moves it to the front of its parent's children, so it is drawn first of
  // them (right over the parent's own graphic, under its siblings).
  void SetAsFirstSibling();
  SceneObject* FindChild(std::string_view name) const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) {
        return typed;
      }
    }
    return nullptr;
  }

  // Depth first, this object first; inactive children are searched only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene_) {
      return nullptr;
    }
    if (T* own = GetComponent<T>()) {
      return own;
    }
    for (const SceneObject* child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;

  void AttachComponent(std::unique_ptr<Component> component);

  Scene* scene_;
  int instanceId_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInScene_ = true;
  bool destroyPending_ = false;
  bool tornDown_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
