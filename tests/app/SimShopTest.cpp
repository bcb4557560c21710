// The shop between levels as the simulator plays it: from a new save the
// smart bot buys a better gun within ten levels and plays later levels with
// it; the idle bot buys nothing and keeps its gun; the report names each
// level's gun and what was bought before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

SimReport Play(engine::MemoryStore& store, SimBotKind bot, int levels) {
  SimSettings settings;
  settings.bot = bot;
  settings.levels = levels;
  settings.seed = 7;
  const testsupport::ShippedEnemyKinds kinds;
  Sim sim(testsupport::ShippedGameData(), store, settings);
  return sim.Run(nullptr);
}

TEST(SimShop, TheSmartBotBuysABetterGunWithinTenLevelsAndPlaysWithIt) {
  engine::MemoryStore store;
  const SimReport report = Play(store, SimBotKind::Smart, 10);
  ASSERT_EQ(report.Levels().size(), 10u);
  const std::string first = report.Levels()[0].gun;
  EXPECT_EQ(first, "AF1");
  int bought = 0;
  bool isLaterGunDifferent = false;
  for (std::size_t i = 0; i < report.Levels().size(); ++i) {
    const SimLevelResult& level = report.Levels()[i];
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_FALSE(level.gun.empty());
    isLaterGunDifferent = isLaterGunDifferent || level.gun != first;
    for (const std::string& name : level.purchases) {
      ++bought;
      // What it bought before a level is what it played that level with (it only buys better guns).
      EXPECT_EQ(level.gun, level.purchases.back()) << name;
    }
  }
  EXPECT_GE(bought, 1);
  EXPECT_TRUE(isLaterGunDifferent);
  // What the shop spent came out of the saved coins, never below zero.
  EXPECT_GE(store.GetInt(game::SavedKeyName::CurrentCoin, -1), 0);
}

TEST(SimShop, TheSmartBotBuysTheBestGunItCanPayForAndNothingWorse) {
  // Coins for anything, no eggs: of the coin guns the Operator scores highest
  // (damage / shootDuration); the egg guns and the reward guns stay out of reach.
  engine::MemoryStore store;
  store.SetInt(game::SavedKeyName::CurrentCoin, 100000);
  const SimReport report = Play(store, SimBotKind::Smart, 1);
  ASSERT_EQ(report.Levels().size(), 1u);
  EXPECT_EQ(report.Levels()[0].purchases, (std::vector<std::string>{"Operator"}));
  EXPECT_EQ(report.Levels()[0].gun, "Operator");
  EXPECT_EQ(store.GetInt(game::SavedKeyName::UnlockGunId(2), 0), 0);  // AF2 was never worth buying
}

TEST(SimShop, TheIdleBotBuysNothingAndItsGunNeverChanges) {
  engine::MemoryStore store;
  store.SetInt(game::SavedKeyName::CurrentCoin, 100000);  // it could afford anything
  const SimReport report = Play(store, SimBotKind::Idle, 4);
  for (const SimLevelResult& level : report.Levels()) {
    EXPECT_EQ(level.gun, "AF1");
    EXPECT_TRUE(level.purchases.empty());
  }
  EXPECT_EQ(store.GetInt(game::SavedKeyName::CurrentCoin, 0) >= 100000, true);
}

}  // namespace
}  // namespace app
