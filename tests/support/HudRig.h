// A scene with the train HUD built from the code's own hud values, for the
// HUD's tests, and level shapes made from wave counts and boss waves.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelData.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/HudSceneValues.h"

namespace testsupport {

struct HudRig {
  HudRig() {
    engine::RectTransform& screen = engine::RectTransform::Create(scene, "InGamePopup");
    inGame = &screen.Object();
    hud = game::BuildHud(scene, *inGame, values);
    driver.Step();
  }

  game::HudSceneValues values;
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  engine::SceneObject* inGame = nullptr;
  game::HudObjects hud;
};

// One checkpoint per entry, holding that many one-turn waves; `bossWaves`
// lists (checkpoint, wave) pairs whose turn carries a boss.
inline game::Level LevelShape(const std::vector<int>& wavesPerCheckpoint,
                              const std::set<std::pair<int, int>>& bossWaves = {}) {
  game::Level level;
  for (std::size_t c = 0; c < wavesPerCheckpoint.size(); ++c) {
    game::CheckpointStation checkpoint;
    checkpoint.moveToCheckpointDuration = 20;
    for (int w = 0; w < wavesPerCheckpoint[c]; ++w) {
      game::Turn turn;
      turn.enemies.emplace_back(1, 1, game::ScaleRate(1.0f), game::ScaleRate(1.0f));
      if (bossWaves.count({static_cast<int>(c), w}) != 0) {
        turn.boss = game::Enemy(1, 1, game::ScaleRate(1.0f), game::ScaleRate(1.0f));
      }
      game::Wave wave;
      wave.turns.push_back(turn);
      checkpoint.waves.push_back(wave);
    }
    level.checkpointStations.push_back(checkpoint);
  }
  return level;
}

}  // namespace testsupport
