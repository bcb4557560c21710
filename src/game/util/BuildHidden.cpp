/*
 * The overload by name only looks the prefab up and hands it to the one by reference, which does
 * all the building.
 */
#include "game/util/BuildHidden.h"

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace game {

engine::SceneObject* BuildHidden(engine::Scene& scene, const engine::Prefab& prefab, engine::SceneObject* parent) {
  // Declared first, so it closes last, on return: the object is already hidden and placed by then.
  engine::Scene::BuildScope build(scene);
  engine::SceneObject* object = scene.Instantiate(prefab, parent);
  if (object != nullptr) {
    object->SetActive(false);
    scene.PlaceOnFirstUse(*object);
  }
  return object;
}

engine::SceneObject* BuildHidden(engine::Scene& scene, std::string_view prefabName, engine::SceneObject* parent) {
  const engine::Prefab* prefab = scene.Prefabs().Find(prefabName);
  return prefab != nullptr ? BuildHidden(scene, *prefab, parent) : nullptr;
}

}  // namespace game
