// The shipped game for tests that play it whole: every table of data/ loaded
// once per test run (its skeleton library on its own, for the tests that
// check templates against it), and the four enemy kind classes registered
// for the life of a test (what was registered before comes back afterwards,
// so tests that register their own kinds are not disturbed).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/combat/ShippedEnemyKinds.h"
#include "engine/core/HeadlessDriver.h"
#include "game/flow/GameData.h"
#include "game/level/LevelScene.h"
#include "game/ui/SelectAbilityPopup.h"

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

// Catalogues for a level scene built from test tables, with the shipped
// abilities so that every roll has something to offer.
inline game::LevelSceneCatalogues WithShippedAbilities(game::LevelSceneCatalogues catalogues = {}) {
  catalogues.abilities = &ShippedGameData().abilities;
  return catalogues;
}

// Steps until the open ability roll's reels have stopped and a tap on `reel`
// takes its ability, as a player waits for the slot machine; false when no
// tap took within `seconds`.
inline bool ChooseWhenReelsStop(engine::HeadlessDriver& driver, game::SelectAbilityPopup& popup, int reel = 0,
                                double seconds = 10.0) {
  const double end = driver.Seconds() + seconds;
  while (driver.Seconds() < end) {
    if (popup.IsShowing() && popup.Choose(reel)) {
      return true;
    }
    driver.Step();
  }
  return false;
}

}  // namespace testsupport
