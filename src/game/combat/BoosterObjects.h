// Builds the boosters' part of the level scene: the manager with its scene
// values, and the two crate prefabs ("TntBooster", "MedkitBooster"), each a
// root tagged "Booster" with a trigger circle, the crate component, its
// sprite and its hit-point bar.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class BoosterManager;
struct BoosterSceneValues;

BoosterManager& BuildBoosterObjects(engine::Scene& scene, const BoosterSceneValues& values);

}  // namespace game
