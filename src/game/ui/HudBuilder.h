// Builds the train HUD of the in-game screen from the scene's "hud" values:
// the experience bar with the train level, the wave strip (its marker
// template, the marker row and the arrow) and the checkpoint rail (its
// marker template, the rail, the last station's marker and the train icon).
// The pools' marker templates are registered as prefabs ("WaveUI",
// "RailCheckpoint"); the markers themselves appear when a level is set up.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class ExpProcessUI;
class TrainProcessUi;
class TrainWaveProcess;
struct HudSceneValues;

struct HudObjects {
  ExpProcessUI* expProcessUi = nullptr;
  TrainWaveProcess* trainWaveProcess = nullptr;
  TrainProcessUi* trainProcessUi = nullptr;
};

HudObjects BuildHud(engine::Scene& scene, engine::SceneObject& inGame, const HudSceneValues& values);

}  // namespace game
