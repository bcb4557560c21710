// The game's analytics events reach the scene's analytics sink as they
// happen, named with the version and the level as the dashboards read them,
// and the list kept for checks holds one level's events at a time.
#include "game/services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/AppOpenAds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "support/LogCapture.h"
#include "support/OneTurnLevel.h"
#include "support/RecordingAnalyticsSink.h"

namespace game {
namespace {

using RecordingSink = testsupport::RecordingAnalyticsSink;

// Drives the analytics manager inside a built level scene and compares the event names that arrive
// at a recording sink with the names the game should send. A push takes an id and a suffix, sets
// the version, the level or both between them, and hands the result to the sink in the scene's
// platform services, while the bare id and suffix go to the logged list. The rig puts its sink in
// before calling Setup, so a test can push at once without stepping a frame. Version "1.0.5" turns
// up in names as "105".
struct AnalyticsRig {
  AnalyticsRig() {
    refs = BuildLevelScene(scene, store, table, nullptr);
    refs.platformServices->Use(&sink);
    AnalyticsEvents::Instance().Setup("1.0.5", AnalyticsSettings{});
  }
  std::vector<std::string> Logged() const {
    // Id and suffix are joined with nothing between them, so "LEVEL_P_" and "_CP_1_1_1" read back
    // with a double underscore: "LEVEL_P__CP_1_1_1".
    std::vector<std::string> names;
    for (const auto& e : AnalyticsEvents::Instance().logged) {
      names.push_back(e.id + e.suffix);
    }
    return names;
  }

  RecordingSink sink;  // outlives the scene that borrows it
  // The store and the table are handed to BuildLevelScene, so they stand above the scene: members
  // are destroyed in reverse order, and the scene goes first.
  engine::MemoryStore store;
  LevelData table = testsupport::OneTurnLevel();
  engine::Scene scene{5};
  LevelScene refs;
};

TEST(AnalyticsEvents, EachEventGoesToTheScenesSinkAtOnce) {
  AnalyticsRig rig;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  analytics.PushEventVersionAndLevel("LEVEL_P_", "_CP_1_1_1");
  analytics.PushEventVersionAndLevel("LEVEL_LEVELUP_", "_2");
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"LEVEL_P_105_001_CP_1_1_1", "LEVEL_LEVELUP_105_001_2"}));
  EXPECT_EQ(rig.sink.parameterCounts, (std::vector<std::size_t>{0, 0}));
  // The kept list holds what the game passed, without the version and level.
  EXPECT_EQ(rig.Logged(), (std::vector<std::string>{"LEVEL_P__CP_1_1_1", "LEVEL_LEVELUP__2"}));

  // A sink put in later hears only what comes after; the default one is quiet.
  rig.refs.platformServices->Use(static_cast<engine::AnalyticsSink*>(nullptr));
  // This push must leave the count at the two names recorded before the sink was taken out.
  analytics.PushEventVersionAndLevel("LV_NEXT_", "_1");
  EXPECT_EQ(rig.sink.names.size(), 2u);
}

// No driver is made here, so the event has to arrive without the scene having run a frame. The
// exact comparison also fails if the setup or the start sends a second event.
TEST(AnalyticsEvents, TheLevelFlowsEventsReachTheSinkFromTheFirstBeforeAnyFrame) {
  AnalyticsRig rig;
  rig.store.SetInt(SavedKeyName::TutorialShowed, 1);
  rig.refs.levelManager->SetupNewLevel();
  rig.refs.levelManager->StartLevel();
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"LEVEL_PLAY_105_001"}));
}

TEST(AnalyticsEvents, NamesCarryTheVersionTheLevelAndTheReplayMark) {
  AnalyticsRig rig;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  LevelManager& level = *rig.refs.levelManager;
  // The level is read at the moment of each push, so changing the field between pushes is enough:
  // 12 gives "012", then 7 with a replay mark of 2 gives "007_X2".
  level.currentLevel = 12;
  analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
  analytics.PushEventVersionAndLevel("LEVEL_P_", "_CP_2_1_3");
  level.currentLevel = 7;
  level.replayMaxLevel = 2;
  analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
  // Zero means no replay mark; left at 2, the next name would end in "_X2".
  level.replayMaxLevel = 0;
  level.currentLevel = 1000;  // padded, never cut
  analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
  // The win form names the level just won: the saved level has moved on.
  rig.store.SetInt(SavedKeyName::CurrentLevel, 5);
  // The saved 5 gives "004", one less, although currentLevel still holds 1000: the win form goes
  // by the store and not by the manager's field.
  analytics.PushEventVersionAndLevelWin("LEVEL_WIN_", "");
  analytics.PushEventWithVersion("LV_CLAIM_", "_GUN_4");
  analytics.PushEventWithVersionString("TUTORIAL_STEP_1_", "");
  analytics.PushEvent("AD_VIDEO_SHOW");
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"LEVEL_PLAY_105_012", "LEVEL_P_105_012_CP_2_1_3",
                                                      "LEVEL_PLAY_105_007_X2", "LEVEL_PLAY_105_1000",
                                                      "LEVEL_WIN_105_004", "LV_CLAIM_105_GUN_4",
                                                      "TUTORIAL_STEP_1_105", "AD_VIDEO_SHOW"}));
}

// The length of the format is the least number of digits: 7 becomes "7" with "0" and "00007" with
// "00000", and 1000 keeps its four digits with "000".
TEST(AnalyticsEvents, LevelFormatsPadToTheirDigits) {
  const struct {
    int level;
    const char* format;
    const char* expected;
  } cases[] = {{1, "000", "001"}, {12, "000", "012"}, {999, "000", "999"}, {1000, "000", "1000"},
               {7, "0", "7"},     {7, "00000", "00007"}};
  for (const auto& c : cases) {
    EXPECT_EQ(AnalyticsEvents::FormatLevel(c.level, c.format), c.expected) << c.level << " " << c.format;
  }
}

TEST(AnalyticsEvents, TestModeSendsNothingAndWaitingEventsGoOnceTheSinkHasAnswered) {
  AnalyticsRig rig;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  // Events pushed in test mode are dropped, not held back: neither of these two names appears in
  // the final list, after the mode is off and a frame has run.
  analytics.isTestMode = true;
  analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
  analytics.PushEvent("LOADING_END");
  EXPECT_TRUE(rig.sink.names.empty());
  analytics.isTestMode = false;
  // Before the first frame the sink has not been asked: the async event waits.
  analytics.PushEventAsync("LOADING_START");
  EXPECT_TRUE(rig.sink.names.empty());
  // The first frame releases the waiting event. Only PushEventAsync waits like this; the plain
  // pushes in the other tests reach the sink with no frame at all.
  engine::HeadlessDriver driver(rig.scene);
  driver.Step();
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"LOADING_START"}));
}

// The two overloads build different lists: a mediation impression sends six parameters, an
// app-open value four. The sink's lastParameters and lastValue describe the latest event only, so
// the checks on them concern the second push.
TEST(AnalyticsEvents, AdImpressionsCarryTheirParametersInOrder) {
  AnalyticsRig rig;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  engine::AdImpression impression;
  impression.adNetwork = "LocalAdNetwork";
  impression.adUnit = "rewarded video";
  impression.instanceName = "LocalAdNetwork rewarded video";
  impression.revenue = 0.004;
  analytics.PushAdImpresstion(impression);
  engine::AdValue value;
  // Micros are millionths: 12500 / 1,000,000 = 0.0125, the value expected at the sink.
  value.valueMicros = 12500;
  analytics.PushAdImpresstion(value);
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"ad_impression", "ad_impression"}));
  EXPECT_EQ(rig.sink.parameterCounts, (std::vector<std::size_t>{6, 4}));
  ASSERT_EQ(rig.sink.lastParameters.size(), 4u);
  EXPECT_EQ(rig.sink.lastParameters[0], "ad_platform");
  EXPECT_EQ(rig.sink.lastParameters[3], "value");
  EXPECT_DOUBLE_EQ(rig.sink.lastValue, 0.0125);
}

TEST(AnalyticsEvents, ALevelStartBeginsTheKeptListAfreshButSendsEverything) {
  AnalyticsRig rig;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  for (int level = 0; level < 50; ++level) {
    // This id is what empties the kept list, and it does so before the event itself is added,
    // which is why LEVEL_PLAY_ is found at the front afterwards.
    analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
    for (int turn = 1; turn <= 10; ++turn) {
      analytics.PushEventVersionAndLevel("LEVEL_P_", "_CP_1_1_" + std::to_string(turn));
    }
  }
  // One level's worth kept, not fifty.
  ASSERT_EQ(analytics.logged.size(), 11u);
  EXPECT_EQ(analytics.logged.front().id, "LEVEL_PLAY_");
  EXPECT_EQ(analytics.logged.back().suffix, "_CP_1_1_10");
  // 50 levels of 1 start and 10 turns make 50 * 11 = 550 events sent, against the 11 kept from the
  // last level.
  EXPECT_EQ(rig.sink.names.size(), 550u);
}

TEST(AnalyticsEvents, ALevelStartMakesRoomForEverythingItsLevelCanLog) {
  AnalyticsRig rig;
  // Far more turns than the list's first room.
  const LevelData big = testsupport::OneTurnLevel({.checkpoints = 12, .waves = 20});
  // The level data must be in place before LEVEL_PLAY_ is pushed, since the room is made at that
  // push.
  rig.refs.levelManager->currentData = &big.levels[1];
  testsupport::LogCapture log;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
  for (int c = 1; c <= 12; ++c) {
    for (int w = 1; w <= 20; ++w) {
      analytics.PushEventVersionAndLevel("LEVEL_P_", "_CP_" + std::to_string(c) + "_" + std::to_string(w) + "_1");
    }
    analytics.PushEventVersionAndLevel("LEVEL_CP_ABILITY_", "_3");
  }
  // One start, then for each of 12 checkpoints 20 waves and one ability choice: 1 + 12 * 21 = 253
  // entries.
  EXPECT_EQ(analytics.logged.size(), 1u + 12 * 21);
  EXPECT_EQ(analytics.logged.back().id, "LEVEL_CP_ABILITY_");
  // The list was not found short in the middle of the level.
  EXPECT_EQ(log.Text().find("events in one level"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace game
