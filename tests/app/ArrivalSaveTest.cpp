// The save a balance run starts from: what the smart bot's campaign had on
// arriving at each level, the furthest arrival lent to levels it never
// reached, the JSON line between processes, and a real campaign's arrivals.
#include "app/ArrivalSave.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

using game::SavedKeyName;

engine::IntKeyMap Save(int level, int coins) {
  return {{SavedKeyName::CurrentLevel, level}, {SavedKeyName::TutorialShowed, 1}, {SavedKeyName::CurrentCoin, coins}};
}

TEST(ArrivalSave, ALevelStartsFromItsArrivalOrTheFurthestOneBeforeIt) {
  ArrivalSaves saves;
  saves.byLevel = {engine::IntKeyMap{}, Save(2, 50), Save(3, 120), std::nullopt, std::nullopt};
  saves.byLevel[2]->emplace(SavedKeyName::UnlockGunId(4), 1);
  struct Case {
    int level;
    int savedLevel;  // 0: a new save, no key at all
    int coins;
    bool hasGun;
  };
  const Case cases[] = {
      {1, 0, 0, false},   // level 1 is a new save
      {2, 2, 50, false},  // its own arrival
      {3, 3, 120, true},
      {4, 4, 120, true},  // never reached: level 3's arrival, the level moved on
      {9, 9, 120, true},  // past the campaign's levels altogether
  };
  for (const Case& c : cases) {
    const engine::IntKeyMap save = saves.For(c.level);
    if (c.savedLevel == 0) {
      EXPECT_TRUE(save.empty()) << c.level;
      continue;
    }
    EXPECT_EQ(save.at(SavedKeyName::CurrentLevel), c.savedLevel) << c.level;
    EXPECT_EQ(save.at(SavedKeyName::TutorialShowed), 1) << c.level;
    EXPECT_EQ(save.at(SavedKeyName::CurrentCoin), c.coins) << c.level;
    EXPECT_EQ(save.contains(SavedKeyName::UnlockGunId(4)), c.hasGun) << c.level;
  }

  // A campaign that never got past level 1: the player has just done the tutorial.
  ArrivalSaves stuck;
  stuck.byLevel = {engine::IntKeyMap{}, std::nullopt};
  const engine::IntKeyMap save = stuck.For(2);
  EXPECT_EQ(save.size(), 2u);
  EXPECT_EQ(save.at(SavedKeyName::CurrentLevel), 2);
  EXPECT_EQ(save.at(SavedKeyName::TutorialShowed), 1);
}

TEST(ArrivalSave, RunSeedsShareTwentyCampaigns) {
  const std::pair<std::uint64_t, std::uint64_t> cases[] = {{1, 1}, {7, 7}, {20, 20}, {21, 1}, {40, 20}, {5003, 3}, {0, 20}};
  for (const auto& [run, campaign] : cases) {
    EXPECT_EQ(ArrivalCampaignSeed(run), campaign) << run;
  }
}

TEST(ArrivalSave, SavesRoundTripThroughTheirJsonLineInKeyOrder) {
  ArrivalSaves saves;
  saves.seed = 12;
  saves.byLevel = {engine::IntKeyMap{}, Save(2, 50), std::nullopt};
  std::string error;
  const auto back = ArrivalSaves::FromJson(saves.ToJson(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, saves);
  EXPECT_EQ(back->ToJson(), saves.ToJson());
  EXPECT_LT(saves.ToJson().find("CurrentCoin"), saves.ToJson().find("CurrentLevel"));
  for (const char* bad : {"[]", "{\"seed\":1}", "{\"seed\":1,\"levels\":[{\"CurrentLevel\":\"two\"}]}", "nope"}) {
    EXPECT_FALSE(ArrivalSaves::FromJson(bad, error)) << bad;
  }
}

TEST(ArrivalSave, WritingASaveSetsEveryKeyAndKeepsTheStoresOthers) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::BgMusicValue, 0);
  store.SetInt(SavedKeyName::CurrentCoin, 7);
  ASSERT_TRUE(WriteArrivalSave(store, Save(5, 300)));
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentLevel), 5);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentCoin), 300);
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed), 1);
  EXPECT_TRUE(store.HasKey(SavedKeyName::BgMusicValue));
}

// The arrivals of a real campaign: each is the save right after the level
// before it was won and paid, and the same seed gives the same arrivals.
TEST(ArrivalSave, ACampaignsArrivalsHoldTheLevelTheTutorialAndWhatTheWinsPaid) {
  const testsupport::ShippedEnemyKinds kinds;
  const game::GameData& data = testsupport::ShippedGameData();
  const ArrivalSaves saves = PlayArrivalCampaign(data, 3, 3, kLevelTimeLimitSeconds);
  ASSERT_EQ(saves.byLevel.size(), 3u);
  ASSERT_TRUE(saves.byLevel[0]);
  EXPECT_TRUE(saves.byLevel[0]->empty()) << "level 1 is arrived at with a new save";
  for (int level : {2, 3}) {
    ASSERT_TRUE(saves.byLevel[static_cast<std::size_t>(level - 1)]) << level;
    const engine::IntKeyMap& save = *saves.byLevel[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(save.at(SavedKeyName::CurrentLevel), level);
    EXPECT_EQ(save.at(SavedKeyName::TutorialShowed), 1);
  }
  EXPECT_GT(saves.byLevel[1]->at(SavedKeyName::CurrentCoin), 0) << "level 1's win pays coins";
  EXPECT_EQ(PlayArrivalCampaign(data, 3, 3, kLevelTimeLimitSeconds), saves);
}

}  // namespace
}  // namespace app
