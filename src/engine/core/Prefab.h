// Templates ("prefabs") as named factories.
//
// A prefab is a function that dresses a freshly created root object: it adds
// components, children and values from data. Instantiating always builds a new
// tree, so pools and the asset loader hold recipes, never half-copied objects.
// The build runs inside a Scene::BuildScope, so the tree's OnCreate/OnEnable
// hooks run once it is complete, as if it had been loaded whole.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

struct Prefab {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

class PrefabRegistry {
 public:
  // Replaces a prefab of the same name.
  void Register(std::string name, std::function<void(SceneObject& root)> build);
  bool Has(std::string_view name) const;
  const Prefab* Find(std::string_view name) const;
  std::size_t Count() const { return prefabs_.size(); }

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace engine
