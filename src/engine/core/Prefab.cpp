/*
 * Stores build functions by name; registering a name again overwrites the entry in place, so a
 * pointer from Find stays valid and shows the new recipe.
 */
#include "engine/core/Prefab.h"

namespace engine {

void PrefabRegistry::Register(std::string name, std::function<void(SceneObject& root)> build) {
  Prefab prefab{name, std::move(build)};
  prefabs_.insert_or_assign(std::move(name), std::move(prefab));
}

bool PrefabRegistry::Has(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

const Prefab* PrefabRegistry::Find(std::string_view name) const {
  const auto it = prefabs_.find(name);
  return it == prefabs_.end() ? nullptr : &it->second;
}

}  // namespace engine
