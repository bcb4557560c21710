// The level's end as the simulator plays it through the real flow: a won
// level's coins reach the store (multiplied when the arrow's video is
// watched), a broken train is offered one revival that a granted video
// takes and a refused one cannot, and the reward bar grants its gun once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "app/Sim.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "support/CommandLineRun.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

// The shipped game with trains of a few hit points: the first enemies break them.
const game::GameData& FragileTrains() {
  static const game::GameData data = [] {
    game::GameData copy = testsupport::ShippedGameData();
    for (game::TrainInfo& train : copy.trains.trainData.trains) {
      train.hp = train.hp > 0 ? 5 : train.hp;
    }
    return copy;
  }();
  return data;
}

struct LevelEndRun {
  LevelEndRun(AdsMode ads, int level, int levels, const game::GameData& data = testsupport::ShippedGameData(),
              SimBotKind bot = SimBotKind::Smart) {
    SimSettings settings;
    settings.bot = bot;
    settings.ads = ads;
    settings.firstLevel = level;
    settings.levels = levels;
    settings.seed = 7;
    Sim sim(data, store, settings);
    report = sim.Run(nullptr);
  }
  engine::MemoryStore store;
  const testsupport::ShippedEnemyKinds kinds;
  SimReport report{0, 0.0};
};

TEST(SimLevelEnd, AWonLevelPaysItsCoinsIntoTheStoreAndTheWatchedArrowMultipliesThem) {
  const int best = *std::max_element(testsupport::ShippedGameData().levelEnd.winPopup.coinRates.begin(),
                                     testsupport::ShippedGameData().levelEnd.winPopup.coinRates.end());
  for (const AdsMode ads : {AdsMode::Refuse, AdsMode::Grant}) {
    SCOPED_TRACE(ads == AdsMode::Grant ? "grant" : "refuse");
    SimSettings settings;
    settings.ads = ads;
    settings.firstLevel = 2;
    settings.seed = 7;
    engine::MemoryStore store;
    store.SetInt(game::SavedKeyName::FreeMoreRewardTutorial, 1);  // the free first x-reward is used
    const testsupport::ShippedEnemyKinds kinds;
    Sim sim(testsupport::ShippedGameData(), store, settings);
    const SimReport report = sim.Run(nullptr);
    ASSERT_EQ(report.Levels().size(), 1u);
    const SimLevelResult& level = report.Levels()[0];
    ASSERT_EQ(level.result, SimOutcome::Win);
    ASSERT_GT(level.coinsEarned, 0);
    // The smart bot waits for the best zone and watches; with nothing to watch it says no thanks.
    const int expected = ads == AdsMode::Grant ? level.coinsEarned * best : level.coinsEarned;
    EXPECT_EQ(level.coinsPaid, expected);
    EXPECT_EQ(store.GetInt(game::SavedKeyName::CurrentCoin, 0), expected);
    EXPECT_EQ(level.eggsPaid, level.eggs);
    EXPECT_EQ(level.adsShown.count("RewardedVideo"), ads == AdsMode::Grant ? 1u : 0u);
  }
}

TEST(SimLevelEnd, ABrokenTrainIsRevivedOnceForAGrantedVideoAndNotWithoutOne) {
  const LevelEndRun granted(AdsMode::Grant, 1, 1, FragileTrains());
  ASSERT_EQ(granted.report.Levels()[0].result, SimOutcome::Lose);
  EXPECT_TRUE(granted.report.Levels()[0].revived);
  // The revival's video, and the one the smart bot watched in the shop before the level (towards AF3).
  const int shopVideos = granted.store.GetInt(game::SavedKeyName::CurrentAdsOfGun(3), 0);
  EXPECT_EQ(shopVideos, 1);
  EXPECT_EQ(granted.report.Levels()[0].adsShown.at("RewardedVideo"), 1 + shopVideos);
  const LevelEndRun refused(AdsMode::Refuse, 1, 1, FragileTrains());
  ASSERT_EQ(refused.report.Levels()[0].result, SimOutcome::Lose);
  EXPECT_FALSE(refused.report.Levels()[0].revived);
  EXPECT_TRUE(refused.report.Levels()[0].adsShown.empty());
  // A loss pays too.
  EXPECT_EQ(refused.report.Levels()[0].coinsPaid, refused.report.Levels()[0].coinsEarned);
}

TEST(SimLevelEnd, TheLosePopupsInterstitialIsWatchedInItsLevelAndNotShownAgainWithinItsSpacing) {
  // Quick losses (a few seconds each) at a level that has interstitials: the
  // first shows and is watched through before the replay; the next come
  // within the remote spacing of it and are skipped.
  const LevelEndRun run(AdsMode::Grant, 3, 3, FragileTrains(), SimBotKind::Idle);
  ASSERT_EQ(run.report.Levels().size(), 3u);
  double sinceFirst = 0.0;
  for (std::size_t i = 0; i < run.report.Levels().size(); ++i) {
    const SimLevelResult& level = run.report.Levels()[i];
    ASSERT_EQ(level.result, SimOutcome::Lose);
    const auto it = level.adsShown.find("NoThankWinLose");
    const int shown = it == level.adsShown.end() ? 0 : it->second;
    if (i == 0) {
      EXPECT_EQ(shown, 1);
    } else {
      sinceFirst += static_cast<double>(level.simMilliseconds) / 1000.0;
      ASSERT_LT(sinceFirst, testsupport::ShippedGameData().remoteConfig.Get(game::RemoteConfigKeys::TimeBetween2Inter));
      EXPECT_EQ(shown, 0) << "level " << i;
    }
  }
}

TEST(SimLevelEnd, WithAdsOffTheRevivalAndTheMultiplierComeFreeAndNoAdIsShown) {
  const LevelEndRun off(AdsMode::Off, 1, 1, FragileTrains());
  EXPECT_TRUE(off.report.Levels()[0].revived);
  EXPECT_TRUE(off.report.Levels()[0].adsShown.empty());
}

TEST(SimLevelEnd, TheRewardBarGrantsItsGunExactlyOnce) {
  // Levels 1 and 2 are won (the first step is complete on the win of level 2);
  // the third level plays on with the gun owned.
  const LevelEndRun run(AdsMode::Grant, 1, 3);
  int grants = 0;
  for (const SimLevelResult& level : run.report.Levels()) {
    grants += static_cast<int>(std::count(level.rewardsGranted.begin(), level.rewardsGranted.end(), "Gun Cannon"));
  }
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(run.store.GetInt(game::SavedKeyName::UnlockGunId(4), 0), 1);
  EXPECT_EQ(run.store.GetInt(game::SavedKeyName::CurrentGun, 0), 4);
}

TEST(SimLevelEnd, TheAdsFlagTakesItsThreeModesAndRefusesAnythingElse) {
  for (const char* mode : {"grant", "refuse", "off"}) {
    const auto r = testsupport::RunCli({"sim", "--store", ":memory:", "--quiet", "--level", "1", "--ads", mode});
    EXPECT_EQ(r.status, 0) << mode << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["totals"]["storeCoins"], report["levels"][0]["coinsPaid"]);
  }
  const auto bad = testsupport::RunCli({"sim", "--store", ":memory:", "--ads", "maybe"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--ads"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace app
