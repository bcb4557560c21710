// Small level tables of one level whose waves each hold a single turn. The
// default is the smallest table the game plays: one checkpoint, one wave and
// one turn of a single kind-1 enemy, with ten seconds of travel; for tests of
// the train and the game manager, which need a level scene but not a fight.
// Tests that want more checkpoints, waves or enemies say so in the shape.
#pragma once

#include <utility>
#include <vector>

#include "game/level/LevelData.h"

namespace testsupport {

struct OneTurnLevelShape {
  int checkpoints = 1;
  // Per checkpoint; every wave is one turn.
  int waves = 1;
  // The turn's groups as (kind, count), at full damage and hit-point rates.
  std::vector<std::pair<int, int>> groups{{1, 1}};
  // The travel to each checkpoint.
  int travelSeconds = 10;
};

inline game::LevelData OneTurnLevel(const OneTurnLevelShape& shape = {}) {
  game::LevelData data;
  data.levels.emplace_back();
  game::Level level;
  for (int c = 0; c < shape.checkpoints; ++c) {
    game::CheckpointStation checkpoint;
    checkpoint.moveToCheckpointDuration = shape.travelSeconds;
    for (int w = 0; w < shape.waves; ++w) {
      game::Wave wave;
      game::Turn turn;
      for (const auto& [kind, count] : shape.groups) {
        turn.enemies.emplace_back(kind, count, 1.0f, 1.0f);
      }
      wave.turns.push_back(turn);
      checkpoint.waves.push_back(wave);
    }
    level.checkpointStations.push_back(checkpoint);
  }
  data.levels.push_back(level);
  data.UpdateName();
  return data;
}

}  // namespace testsupport
