// What a level's table says about the room its turns need: the level flow
// gives the release list room for the largest turn at set-up, so a turn
// starting in play copies its groups without growing the list.
#include "game/level/LevelData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace game {
namespace {

// A level of one checkpoint per entry, each of one wave whose turns hold the given numbers of groups.
Level LevelOfTurns(const std::vector<std::vector<std::size_t>>& groupsPerTurnPerCheckpoint) {
  Level level;
  for (const std::vector<std::size_t>& turns : groupsPerTurnPerCheckpoint) {
    CheckpointStation& checkpoint = level.checkpointStations.emplace_back();
    Wave& wave = checkpoint.waves.emplace_back();
    for (std::size_t groups : turns) {
      Turn& turn = wave.turns.emplace_back();
      for (std::size_t g = 0; g < groups; ++g) {
        turn.enemies.emplace_back(static_cast<int>(g) + 1, 3, ScaleRate{}, ScaleRate{});
      }
    }
  }
  return level;
}

TEST(LevelData, MostGroupsInATurnIsTheLargestTurnAnywhereInTheLevel) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::size_t>> turns;
    std::size_t most;
  };
  const Case cases[] = {
      {"no checkpoints", {}, 0},
      {"turns with no groups (a boss turn)", {{0, 0}}, 0},
      {"the first turn is the largest", {{3, 1, 2}}, 3},
      {"a later checkpoint's turn is the largest", {{1, 2}, {1}, {4, 1}}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelOfTurns(c.turns).MostGroupsInATurn(), c.most) << c.what;
  }
}

}  // namespace
}  // namespace game
