// The smallest level table the game plays: one level of one checkpoint, one
// wave and one turn of a single kind-1 enemy, with ten seconds of travel.
// For tests of the train and the game manager, which need a level scene but
// not a fight.
#pragma once

#include "game/level/LevelData.h"

namespace testsupport {

inline game::LevelData OneTurnLevel() {
  game::LevelData data;
  data.levels.emplace_back();
  game::Level level;
  game::CheckpointStation checkpoint;
  checkpoint.moveToCheckpointDuration = 10;
  game::Wave wave;
  game::Turn turn;
  turn.enemies.emplace_back(1, 1, 1.0f, 1.0f);
  wave.turns.push_back(turn);
  checkpoint.waves.push_back(wave);
  level.checkpointStations.push_back(checkpoint);
  data.levels.push_back(level);
  data.UpdateName();
  return data;
}

}  // namespace testsupport
