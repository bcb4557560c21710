// Builds a prefab ahead of its use, hidden, for play to bring out later
// without building anything.
//
// The tree is built inside one build scope and hidden before it closes, and
// takes its place among the scene's components only when it is first shown
// (Scene::PlaceOnFirstUse): no hook runs and no random number is drawn until
// then, so showing it later runs exactly as building it then would have.
#pragma once

#include <string_view>

namespace engine {
class Scene;
class SceneObject;
struct Prefab;
}  // namespace engine

namespace game {

// Null when the prefab builds nothing.
engine::SceneObject* BuildHidden(engine::Scene& scene, const engine::Prefab& prefab,
                                 engine::SceneObject* parent = nullptr);
// By prefab name; null (and nothing logged) for an unknown name.
engine::SceneObject* BuildHidden(engine::Scene& scene, std::string_view prefabName,
                                 engine::SceneObject* parent = nullptr);

}  // namespace game
