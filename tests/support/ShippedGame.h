// The shipped game for tests that play it whole: every table of data/ loaded
// once per test run (its skeleton library on its own, for the tests that
// check templates against it), and the four enemy kind classes registered
// for the life of a test (what was registered before comes back afterwards,
// so tests that register their own kinds are not disturbed).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/combat/ShippedEnemyKinds.h"
#include "game/core/GameData.h"

namespace testsupport {

inline const game::GameData& ShippedGameData() {
  static const game::GameData data = [] {
    game::GameData loaded;
    std::string error;
    EXPECT_TRUE(game::LoadGameData(RAILGUARD_SOURCE_DATA_DIR, "", loaded, error)) << error;
    return loaded;
  }();
  return data;
}

inline const engine::SkeletonLibrary& ShippedSkeletons() { return ShippedGameData().skeletons; }

using ShippedEnemyKinds = game::ShippedEnemyKinds;

}  // namespace testsupport
