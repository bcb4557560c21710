// The advert manager in a level scene with the local ad network: which
// placement may show when (level, switch, the spacing from the last
// full-screen ad on the monotonic clock), how a rewarded request waits for a
// video, ads switched off, and the app-open rules.
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalAppOpenAds.h"
#include "engine/platform/ManualMonotonicClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/UiManager.h"
#include "support/AllocationCounter.h"
#include "support/OneTurnLevel.h"

namespace game {
namespace {

engine::LocalAdNetworkSettings Quick() {
  engine::LocalAdNetworkSettings s;
  s.loadSeconds = 1.0;
  s.interstitialSeconds = 2.0;
  s.rewardedSeconds = 3.0;
  s.appOpenSeconds = 2.0;
  return s;
}

struct AdsRig {
  explicit AdsRig(engine::LocalAdFill fill = engine::LocalAdFill::Grant) : network(fill, clock, Quick(), true) {
    refs = BuildLevelScene(scene, store, table, nullptr);
    refs.platformServices->Use(&network);
    refs.platformServices->Use(&appOpen);
    session.clock = &clock;
    refs.adsManager->Setup(AdsUnitInfo{}, &session);
    Step(0.1);  // the first frame reads the stored remote values; the test's come after
    Config(RemoteConfigKeys::LevelStartShowInter, 1);
    Config(RemoteConfigKeys::TimeBetween2Inter, 30);
    Config(RemoteConfigKeys::TimeBetweenInterAndVideoReward, 25);
    Config(RemoteConfigKeys::TimeBetweenInterAndOpenAds, 10);
    Config(RemoteConfigKeys::TimeBetween2OpenAds, 10);
    Config(RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground, 5);
    for (const RemoteConfigKeys key : {RemoteConfigKeys::TurnOnInter_NextStation,
                                       RemoteConfigKeys::TurnOnInter_NoThankWinLose,
                                       RemoteConfigKeys::TurnOnOpenAd_BackToGame}) {
      Config(key, 1);
    }
    Ads().LoadInterstitial();
    Step(1.1);
  }
  ~AdsRig() {
    refs.platformServices->Use(static_cast<engine::AdMediation*>(nullptr));
    refs.platformServices->Use(static_cast<engine::AppOpenAds*>(nullptr));
  }
  static void Config(RemoteConfigKeys key, int value) {
    RemoteConfig::Instance().infos[static_cast<std::size_t>(key)].value = value;
  }
  AdsManager& Ads() { return *refs.adsManager; }
  void Step(double seconds) {
    const double end = driver.Seconds() + seconds;
    while (driver.Seconds() < end - 1e-9) {
      driver.Step();
      clock.Advance(driver.FrameDelta());
    }
  }
  int Shown(const char* placement) {
    const auto it = Ads().shownByPlacement.find(placement);
    return it == Ads().shownByPlacement.end() ? 0 : it->second;
  }

  engine::ManualMonotonicClock clock;
  engine::LocalAdNetwork network;
  engine::LocalAppOpenAds appOpen{network};
  AdsSession session;
  engine::MemoryStore store;
  LevelData table = testsupport::OneTurnLevel();
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  LevelScene refs;
};

TEST(AdsManager, NoInterstitialBelowTheStartLevelButTheAfterChoicePlacementKeepsItsOwnWindow) {
  AdsRig rig;
  AdsRig::Config(RemoteConfigKeys::LevelStartShowInter, 3);
  AdsRig::Config(RemoteConfigKeys::TimeBetween2InterChooseAbility, 0);
  rig.refs.levelManager->currentLevel = 2;
  for (const InterAdType type : {InterAdType::NextStation, InterAdType::ContinueGame, InterAdType::ExitGame,
                                 InterAdType::NoThankWinLose}) {
    EXPECT_FALSE(rig.Ads().CheckAndShowInterstitial(type)) << InterAdTypeName(type);
  }
  EXPECT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::AfterChooseAbility));
}

TEST(AdsManager, AnInterstitialIsNotShownTwiceWithinItsSpacing) {
  AdsRig rig;
  ASSERT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
  rig.Step(2.5);  // watched and closed; the next one loads
  ASSERT_FALSE(rig.network.CurrentCard().has_value());
  rig.Step(8.0);  // ten seconds after the first
  EXPECT_FALSE(rig.Ads().CheckAndShowInterstitial(InterAdType::NoThankWinLose));
  EXPECT_EQ(rig.Shown("NoThankWinLose"), 0);
  // The gap counts from the close (the last full-screen ad), 30 s.
  rig.Step(20.0);
  EXPECT_TRUE(rig.Ads().SecondsSinceLastAd() > 28.0 && rig.Ads().SecondsSinceLastAd() < 30.0);
  EXPECT_FALSE(rig.Ads().CheckAndShowInterstitial(InterAdType::NoThankWinLose));
  rig.Step(2.0);
  EXPECT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::NoThankWinLose));
  EXPECT_EQ(rig.Shown("NextStation"), 1);
  EXPECT_EQ(rig.Shown("NoThankWinLose"), 1);
}

TEST(AdsManager, ASwitchedOffPlacementOrOneWithNothingLoadedIsSkipped) {
  {
    AdsRig rig(engine::LocalAdFill::Refuse);
    EXPECT_FALSE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation));  // nothing filled
  }
  AdsRig granted;
  AdsRig::Config(RemoteConfigKeys::TurnOnInter_NextStation, 2);  // only exactly 1 is on
  EXPECT_FALSE(granted.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
  AdsRig::Config(RemoteConfigKeys::TurnOnInter_NextStation, 1);
  EXPECT_TRUE(granted.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
}

TEST(AdsManager, AnInterstitialShownInPlayAtAPlacementNotShownBeforeTakesNothingFromTheHeap) {
  AdsRig rig;
  for (const RemoteConfigKeys key : {RemoteConfigKeys::TimeBetween2Inter, RemoteConfigKeys::TimeBetweenInterAndVideoReward,
                                     RemoteConfigKeys::TimeBetweenInterAndOpenAds}) {
    AdsRig::Config(key, 0);
  }
  AdsRig::Config(RemoteConfigKeys::TurnOnInter_NextStationChooseBothAbility, 1);
  // One showing first, at another placement: whatever warms up on the
  // first ad of a game has done so.
  ASSERT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
  rig.Step(3.5);  // watched, closed, and the next one loaded
  ASSERT_TRUE(rig.network.IsInterstitialReady());
  testsupport::AllocationCounter counter;
  // The longest placement name: a key built for it would not fit a string's own buffer.
  ASSERT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStationChooseBothAbility));
  rig.Step(3.5);  // on screen, watched, closed, and the next one loaded
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_TRUE(rig.network.IsInterstitialReady());
  EXPECT_FALSE(rig.network.CurrentCard().has_value());
  EXPECT_EQ(rig.Shown("NextStationChooseBothAbility"), 1);
  EXPECT_EQ(rig.Shown("NextStation"), 1);
}

TEST(AdsManager, ARecentRewardedVideoBlocksAnInterstitial) {
  AdsRig rig;
  AdsRig::Config(RemoteConfigKeys::TimeBetween2Inter, 0);
  bool earned = false;
  rig.Ads().CheckAndShowVideoReward([&] { earned = true; });
  rig.Step(3.5);
  ASSERT_TRUE(earned);
  rig.Step(20.0);  // 20 s after the video closed; the rule asks for 25
  EXPECT_FALSE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
  rig.Step(5.5);
  EXPECT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
}

TEST(AdsManager, ARewardedRequestWaitsForAVideoThatArrivesAndGrantsOnlyOnceItIsEarned) {
  AdsRig rig;
  // The first video has just been shown; the next takes its load time.
  bool first = false;
  rig.Ads().CheckAndShowVideoReward([&] { first = true; });
  rig.Step(3.2);
  ASSERT_TRUE(first);
  int granted = 0;
  int failed = 0;
  rig.Ads().CheckAndShowVideoReward([&] { ++granted; }, [&] { ++failed; });
  EXPECT_TRUE(rig.Ads().isLoadingPanelShown);
  EXPECT_TRUE(UiManager::Instance().IsBarrierShown());
  rig.Step(1.2);  // the video arrived within the wait and is on screen
  EXPECT_FALSE(rig.Ads().isLoadingPanelShown);
  ASSERT_TRUE(rig.network.CurrentCard().has_value());
  EXPECT_EQ(granted, 0);
  rig.Step(3.2);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(UiManager::Instance().IsBarrierShown());
}

TEST(AdsManager, ASecondRewardedRequestWhileOneIsOnItsWayIsRefusedAtOnce) {
  AdsRig rig;
  bool first = false;
  rig.Ads().CheckAndShowVideoReward([&] { first = true; });
  bool secondGranted = false;
  bool secondRefused = false;
  rig.Ads().CheckAndShowVideoReward([&] { secondGranted = true; }, [&] { secondRefused = true; });
  EXPECT_TRUE(secondRefused);  // its caller gets its screen back now, not never
  rig.Step(3.5);
  EXPECT_TRUE(first);
  EXPECT_FALSE(secondGranted);
}

TEST(AdsManager, WithAdsOffARewardedRequestSucceedsAtOnceAndNothingIsShown) {
  AdsRig rig;
  rig.Ads().isNotShowAds = true;
  bool granted = false;
  rig.Ads().CheckAndShowVideoReward([&] { granted = true; });
  EXPECT_TRUE(granted);
  EXPECT_FALSE(UiManager::Instance().IsBarrierShown());
  EXPECT_FALSE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation));
  rig.Step(0.5);
  EXPECT_FALSE(rig.network.CurrentCard().has_value());
}

TEST(AdsManager, AppOpenAdsSkipTheFirstOpeningAndFollowTheBackgroundRules) {
  AdsRig rig;
  rig.Ads().LoadOpenAds();
  rig.Step(1.2);
  // The very first opening of the game never shows one.
  EXPECT_FALSE(rig.Ads().CheckAndShowOpenAds(OpenAdType::BackToGame));
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::FirstOpened, 0), 1);
  // Back from a short visit to the background: too short.
  rig.scene.SendApplicationPause(true);
  rig.Step(2.0);
  rig.scene.SendApplicationPause(false);
  EXPECT_EQ(rig.Shown("BackToGame"), 0);
  // A long one: shown.
  rig.scene.SendApplicationPause(true);
  rig.Step(6.0);
  rig.scene.SendApplicationPause(false);
  EXPECT_EQ(rig.Shown("BackToGame"), 1);
  rig.Step(3.0);
  // Right after an interstitial closes, coming back shows none.
  ASSERT_TRUE(rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation) ||
              (rig.Step(31.0), rig.Ads().CheckAndShowInterstitial(InterAdType::NextStation)));
  rig.Step(2.5);
  rig.scene.SendApplicationPause(true);
  rig.Step(6.0);
  rig.scene.SendApplicationPause(false);
  EXPECT_EQ(rig.Shown("BackToGame"), 1);
}

TEST(AdsManager, AnAdStillOnScreenWhenItsLevelEndsCallsBackIntoNothing) {
  // The run's network outlives the level's scene, as the front ends keep it.
  engine::ManualMonotonicClock clock;
  engine::LocalAdNetwork network(engine::LocalAdFill::Grant, clock, Quick(), /*isViewerWatchingToEnd=*/true);
  const auto pump = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
      clock.Advance(0.1);
      network.Pump(0.0);
    }
  };
  {
    engine::MemoryStore store;
    const LevelData table = testsupport::OneTurnLevel();
    engine::Scene scene(4);
    LevelScene refs = BuildLevelScene(scene, store, table, nullptr);
    refs.platformServices->Use(&network);
    engine::HeadlessDriver driver(scene);
    driver.Step();
    AdsRig::Config(RemoteConfigKeys::LevelStartShowInter, 1);
    AdsRig::Config(RemoteConfigKeys::TurnOnInter_NoThankWinLose, 1);
    refs.adsManager->LoadInterstitial();
    pump(1.2);
    ASSERT_TRUE(refs.adsManager->CheckAndShowInterstitial(InterAdType::NoThankWinLose));
    pump(0.2);
    ASSERT_TRUE(network.CurrentCard().has_value());
  }
  // The scene is gone with its managers; the ad ends and closes on the next pumps.
  pump(2.0);
  EXPECT_FALSE(network.CurrentCard().has_value());
}

}  // namespace
}  // namespace game
