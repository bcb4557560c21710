// The shipped scene values (data/scene.json: spawn points, enemy templates,
// train values) for the tests that build a level scene the way the game
// does: the scene part of the shipped game's data, loaded once per run.
#pragma once

#include "game/core/SceneData.h"
#include "support/ShippedGame.h"

namespace testsupport {

inline const game::SceneData& ShippedScene() { return ShippedGameData().scene; }

}  // namespace testsupport
