// The shipped scene values (data/scene.json: spawn points, enemy templates,
// train values) for the tests that build a level scene the way the game
// does: the scene part of the shipped game's data, loaded once per run.
#pragma once

#include "game/flow/SceneData.h"
#include "support/ShippedGame.h"

namespace testsupport {

inline const game::SceneData& ShippedScene() { return ShippedGameData().scene; }

// The code's own scene values but for the crew, whose values only the
// shipped file holds: for the rigs that build a level from their own tables
// and would otherwise build a crew of zeros.
inline const game::SceneData& DefaultSceneWithShippedCrew() {
  static const game::SceneData data = [] {
    game::SceneData scene;
    scene.crew = ShippedScene().crew;
    return scene;
  }();
  return data;
}

}  // namespace testsupport
