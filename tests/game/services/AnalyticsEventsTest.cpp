// The game's analytics events reach the scene's analytics sink as they
// happen, and the list kept for checks holds one level's events at a time.
#include "game/services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "support/OneTurnLevel.h"

namespace game {
namespace {

// Stands in for a real analytics service and keeps what it is sent, in order, so the tests can
// compare it with the list AnalyticsEvents keeps itself.
class RecordingSink final : public engine::AnalyticsSink {
 public:
  bool IsAvailable() const override { return true; }
  void Initialize(std::function<void(bool, std::string_view)> onReady) override { onReady(true, "test"); }
  void LogEvent(std::string_view name, std::span<const engine::AnalyticsParameter> parameters) override {
    // Stores an owned string, because the view need not stay valid after the call.
    names.emplace_back(name);
    parameterCounts.push_back(parameters.size());
  }
  std::vector<std::string> names;
  std::vector<std::size_t> parameterCounts;
};

// Builds a level scene and puts the recording sink into its services. The members are ready before
// the constructor body runs, so the scene, store and table can be used there.
struct AnalyticsRig {
  AnalyticsRig() {
    refs = BuildLevelScene(scene, store, table, nullptr);
    refs.platformServices->Use(&sink);
  }
  // Joins id and suffix into the form the sink receives, which lets the two lists be compared
  // directly.
  std::vector<std::string> Logged() const {
    std::vector<std::string> names;
    for (const auto& e : AnalyticsEvents::Instance().logged) {
      names.push_back(e.id + e.suffix);
    }
    return names;
  }

  RecordingSink sink;  // outlives the scene that borrows it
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
  // Prefix and suffix are joined as they are, hence the double underscore in the names.
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"LEVEL_P__CP_1_1_1", "LEVEL_LEVELUP__2"}));
  // The level and turn travel in the event name, so no parameters go with it.
  EXPECT_EQ(rig.sink.parameterCounts, (std::vector<std::size_t>{0, 0}));
  EXPECT_EQ(rig.Logged(), rig.sink.names);

  // A sink put in later hears only what comes after; the default one is quiet.
  rig.refs.platformServices->Use(static_cast<engine::AnalyticsSink*>(nullptr));
  analytics.PushEventVersionAndLevel("LV_NEXT_", "_1");
  EXPECT_EQ(rig.sink.names.size(), 2u);
}

TEST(AnalyticsEvents, TheLevelFlowsEventsReachTheSinkFromTheFirstBeforeAnyFrame) {
  AnalyticsRig rig;
  rig.store.SetInt(SavedKeyName::TutorialShowed, 1);
  rig.refs.levelManager->SetupNewLevel();
  rig.refs.levelManager->StartLevel();
  // No frame is stepped after StartLevel, so the event must arrive during the calls themselves and
  // not wait in a queue.
  EXPECT_EQ(rig.sink.names, (std::vector<std::string>{"LEVEL_PLAY_"}));
}

TEST(AnalyticsEvents, ALevelStartBeginsTheKeptListAfreshButSendsEverything) {
  AnalyticsRig rig;
  AnalyticsEvents& analytics = AnalyticsEvents::Instance();
  // Each round sends one start event and ten turn events.
  for (int level = 0; level < 50; ++level) {
    analytics.PushEventVersionAndLevel("LEVEL_PLAY_", "");
    for (int turn = 1; turn <= 10; ++turn) {
      analytics.PushEventVersionAndLevel("LEVEL_P_", "_CP_1_1_" + std::to_string(turn));
    }
  }
  // One level's worth kept, not fifty.
  ASSERT_EQ(analytics.logged.size(), 11u);
  EXPECT_EQ(analytics.logged.front().id, "LEVEL_PLAY_");
  EXPECT_EQ(analytics.logged.back().suffix, "_CP_1_1_10");
  // The sink is not affected by the restart: 50 rounds of 11 events make 550.
  EXPECT_EQ(rig.sink.names.size(), 550u);
}

}  // namespace
}  // namespace game
