// The one start of both front ends and the launch it leads to: the game
// comes up on the stored remote values (not the built-in defaults), with the
// run's services in the scene; the launch's loading screen ends on the home
// screen or, for a new player, in the first level; the app-open ad has its
// chance once per launch, from the second opening on.
#include "app/GameStart.h"

#include <functional>

#include "app/SimBot.h"
#include "engine/platform/SettingNetworkReachability.h"
#include "game/flow/GameSession.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "support/RecordingAnalyticsSink.h"
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/ChangeGunUi.h"
#include "support/ShippedGame.h"
#include "engine/audio/AudioSource.h"
#include "game/combat/EnemyPooling.h"
#include "game/ui/AimJoystick.h"
#include "game/audio/SoundManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/level/Tutorial.h"

namespace app {
namespace {

TEST(GameStart, TheGameComesUpOnTheStoredRemoteValuesBeforeItsFirstFrame) {
  const game::GameData& data = testsupport::ShippedGameData();
  const int shipped = data.remoteConfig.Get(game::RemoteConfigKeys::ChangeGunCooldown);
  engine::MemoryStore store;
  store.SetInt("ChangeGunCooldown", shipped + 4);
  store.SetInt("LevelStartShowInter", 9);
  RunServices services(AdsMode::Grant, data.services, nullptr, true);
  const testsupport::ShippedEnemyKinds kinds;
  engine::Scene scene(1);
  const game::LevelScene refs = StartGame(scene, store, data, services);
  // No frame has run: the values were read on the way in.
  EXPECT_EQ(game::RemoteConfig::Instance().ChangeGunCooldown(), shipped + 4);
  EXPECT_EQ(game::RemoteConfig::Instance().LevelStartShowInter(), 9);
  ASSERT_FALSE(refs.gameManager->changeGunUis.empty());
  EXPECT_EQ(refs.gameManager->changeGunUis[0]->cooldownTime, shipped + 4);
  EXPECT_EQ(&refs.platformServices->GetAdMediation(), services.AdNetwork());
  EXPECT_FALSE(refs.adsManager->isNotShowAds);
}

TEST(GameStart, AdsOffLeavesTheNullNetworkInPlaceAndSwitchesAdsOff) {
  const game::GameData& data = testsupport::ShippedGameData();
  engine::MemoryStore store;
  RunServices services(AdsMode::Off, data.services, nullptr, true);
  EXPECT_EQ(services.AdNetwork(), nullptr);
  const testsupport::ShippedEnemyKinds kinds;
  engine::Scene scene(1);
  const game::LevelScene refs = StartGame(scene, store, data, services);
  EXPECT_TRUE(refs.adsManager->isNotShowAds);
  EXPECT_FALSE(refs.platformServices->GetAdMediation().IsAvailable());
}

TEST(GameStart, TheLaunchGivesTheAppOpenAdItsChanceFromTheSecondOpeningOn) {
  const game::GameData& data = testsupport::ShippedGameData();
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  auto launch = [&] {
    RunServices services(AdsMode::Grant, data.services, nullptr, /*isViewerWatchingToEnd=*/true);
    engine::Scene scene(1);
    const game::LevelScene refs = StartGame(scene, store, data, services);
    engine::HeadlessDriver driver(scene);
    for (int frame = 0; frame < 300; ++frame) {
      driver.Step();
      services.AdvanceClock(driver.FrameDelta());
      FollowAdCard(scene, services);
    }
    const auto it = refs.adsManager->shownByPlacement.find("OpenApp");
    return it == refs.adsManager->shownByPlacement.end() ? 0 : it->second;
  };
  EXPECT_EQ(launch(), 0);  // the very first opening never shows one
  EXPECT_EQ(store.GetInt(game::SavedKeyName::FirstOpened, 0), 1);
  EXPECT_EQ(launch(), 1);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// One game from its launch, on the shipped tables, with the run's services
// and an analytics sink that keeps the event names.
struct LaunchRig {
  explicit LaunchRig(engine::MemoryStore& s, std::uint64_t seed = 1) : store(s), scene(seed), driver(scene) {
    const game::GameData& data = testsupport::ShippedGameData();
    services.analytics = &sink;
    refs = StartGame(scene, store, data, services);
  }
  void Frame() {
    driver.Step();
    services.AdvanceClock(driver.FrameDelta());
    FollowAdCard(scene, services);
  }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const std::int64_t until = driver.Frames() + static_cast<std::int64_t>(seconds / driver.FrameDelta());
    while (!done()) {
      if (driver.Frames() >= until) {
        return false;
      }
      Frame();
    }
    return true;
  }
  bool IsLoading() const { return refs.loadingUi->IsShowing(); }
  int Starts() const { return refs.levelManager->startCount; }

  engine::MemoryStore& store;
  testsupport::RecordingAnalyticsSink sink;
  RunServices services{AdsMode::Grant, testsupport::ShippedGameData().services, nullptr, true};
  const testsupport::ShippedEnemyKinds kinds;
  engine::Scene scene;
  engine::HeadlessDriver driver;
  game::LevelScene refs;
};

TEST(GameLaunch, ANewPlayerGoesFromTheLoadingScreenStraightIntoTheFirstLevel) {
  engine::MemoryStore store;
  LaunchRig rig(store);
  rig.Frame();
  EXPECT_TRUE(rig.IsLoading());
  EXPECT_LT(rig.refs.loadingUi->BarFill(), 0.9f);
  EXPECT_EQ(rig.sink.Count("LOADING_START"), 1);
  EXPECT_EQ(rig.refs.uiManager->levelText, "Dungeon 1");  // set up behind the loading screen
  ASSERT_TRUE(rig.StepUntil([&] { return rig.Starts() == 1; }, 10.0));
  // Straight in: no home screen on the way, and no start-of-level choice (the tutorial takes its place).
  EXPECT_FALSE(rig.refs.uiManager->IsHomeShown());
  EXPECT_FALSE(rig.refs.selectAbilityPopup->IsShowing());
  EXPECT_FALSE(rig.IsLoading());
  EXPECT_EQ(rig.sink.Count("LOADING_END"), 1);
  EXPECT_EQ(rig.refs.gameManager->screenName, game::ScreenName::InGame);
  // Only the tutorial says it is done.
  EXPECT_EQ(store.GetInt(game::SavedKeyName::TutorialShowed, 0), 0);
}

TEST(GameLaunch, ASavedPlayerComesToTheHomeScreenOfTheirLevelAndPlayStartsIt) {
  engine::MemoryStore store;
  store.SetInt(game::SavedKeyName::CurrentLevel, 5);
  LaunchRig rig(store);
  ASSERT_TRUE(rig.StepUntil([&] { return rig.refs.uiManager->IsHomeShown() && !rig.IsLoading(); }, 10.0));
  EXPECT_EQ(rig.refs.uiManager->levelText, "Dungeon 5");
  EXPECT_EQ(rig.Starts(), 0);
  // Past the first level the tutorial is no longer due.
  EXPECT_EQ(store.GetInt(game::SavedKeyName::TutorialShowed, 0), 1);
  ASSERT_TRUE(PressPlay(rig.refs));
  EXPECT_EQ(rig.Starts(), 1);
  EXPECT_FALSE(rig.refs.uiManager->IsHomeShown());
  EXPECT_EQ(rig.refs.levelManager->currentLevel, 5);
  EXPECT_TRUE(rig.refs.selectAbilityPopup->IsShowing());
}

TEST(GameLaunch, TheFirstPhaseIsLongOnlyOnlineAndAfterTheVeryFirstOpening) {
  const game::LoadingSceneValues& values = testsupport::ShippedGameData().scene.loading;
  ASSERT_LT(values.fastFirstLoadingTime, values.defaultFirstLoadingTime);
  struct Case {
    bool isFirstOpening;
    bool isOnline;
    float expected;
  };
  const Case cases[] = {{true, true, values.fastFirstLoadingTime},
                        {false, true, values.defaultFirstLoadingTime},
                        {false, false, values.fastFirstLoadingTime}};
  for (const Case& c : cases) {
    engine::MemoryStore store;
    store.SetInt(game::SavedKeyName::CurrentLevel, 3);
    if (!c.isFirstOpening) {
      store.SetInt(game::SavedKeyName::FirstOpened, 1);
    }
    LaunchRig rig(store);
    rig.refs.platformServices->DefaultReachability().Set(c.isOnline ? engine::Reachability::ViaLocalArea
                                                                    : engine::Reachability::NotReachable);
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.refs.loadingUi->firstLoadingTime, c.expected)
        << "first opening " << c.isFirstOpening << ", online " << c.isOnline;
  }
}

TEST(GameLaunch, AWonLevelHandsOverThroughItsEndAndTheLoadingToTheNextLevelAtOnce) {
  engine::MemoryStore store;
  store.SetInt(game::SavedKeyName::CurrentLevel, 2);
  LaunchRig rig(store, 4);
  SimBot bot(SimBotKind::Smart);
  bot.BeginGame(rig.refs);
  const auto play = [&](const std::function<bool()>& done, double seconds) {
    const std::int64_t until = rig.driver.Frames() + static_cast<std::int64_t>(seconds / rig.driver.FrameDelta());
    while (!done() && rig.driver.Frames() < until) {
      if (!rig.services.isPausedForAd) {
        bot.BeforeFrame();
      }
      rig.Frame();
    }
    return done();
  };
  ASSERT_TRUE(play([&] { return rig.Starts() == 1; }, 30.0));
  ASSERT_TRUE(play([&] { return rig.refs.uiManager->winPopupShown == 1; }, 900.0)) << "level 2 not won";
  EXPECT_EQ(rig.refs.levelManager->currentLevel, 3);
  ASSERT_TRUE(play([&] { return rig.IsLoading(); }, 120.0));
  EXPECT_EQ(rig.refs.uiManager->levelText, "Dungeon 3");
  // The level-end popup asked to play on: the loading ends in the level, not at home.
  ASSERT_TRUE(play([&] { return rig.Starts() == 2; }, 10.0));
  EXPECT_FALSE(rig.IsLoading());
  EXPECT_FALSE(rig.refs.uiManager->IsHomeShown());
  EXPECT_EQ(rig.refs.levelManager->currentLevel, 3);
  EXPECT_TRUE(rig.refs.selectAbilityPopup->IsShowing());
  EXPECT_EQ(game::GameSession::Instance().LevelsSetUp(), 2);
}

// A new player's launch ends in the first level's tutorial, without music;
// the bot taps it once the hand has shown the joystick, and the level goes
// on with the joystick free and the tutorial saved as done.
TEST(GameLaunch, ANewPlayersTutorialIsTappedAndTheFirstLevelGoesOnWithoutMusic) {
  engine::MemoryStore store;
  LaunchRig rig(store);
  SimBot bot(SimBotKind::Idle);
  bot.BeginGame(rig.refs);
  const auto play = [&](const std::function<bool()>& done, double seconds) {
    const std::int64_t until = rig.driver.Frames() + static_cast<std::int64_t>(seconds / rig.driver.FrameDelta());
    while (!done() && rig.driver.Frames() < until) {
      bot.BeforeFrame();
      rig.Frame();
    }
    return done();
  };
  ASSERT_TRUE(play([] { return game::Tutorial::Current() != nullptr; }, 10.0));
  const std::string version = game::AnalyticsEvents::Instance().AppVersion();
  EXPECT_EQ(rig.sink.Count("TUTORIAL_START_" + version), 1);
  EXPECT_FALSE(rig.refs.selectAbilityPopup->IsShowing());
  ASSERT_TRUE(play([] { return game::Tutorial::Current() == nullptr; }, 5.0));
  EXPECT_EQ(store.GetInt(game::SavedKeyName::TutorialShowed, 0), 1);
  EXPECT_EQ(rig.sink.Count("TUTORIAL_STEP_1_" + version), 1);
  EXPECT_EQ(rig.sink.Count("TUTORIAL_COMPLETE_" + version), 1);
  EXPECT_FALSE(rig.refs.uiManager->joystick->HasInput());
  ASSERT_TRUE(play([&] { return !rig.refs.enemyPooling->enemies.empty(); }, 30.0)) << "the first fight";
  EXPECT_FALSE(rig.refs.soundManager->bgMusic->IsPlaying()) << "the music belongs to the home screen";
}

}  // namespace
}  // namespace app
