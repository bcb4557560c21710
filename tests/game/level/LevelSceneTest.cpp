// The game scene as the start-up builds it from the shipped tables: the
// remote configuration's values travel from the data's defaults, the saved
// store or a served configuration into the objects that read them, and a
// fetched configuration is saved at quit for the next run.
#include "game/level/LevelScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/ChangeGunUi.h"
#include "support/ScratchDir.h"
#include "support/RealTimeSteps.h"

namespace game {
namespace {

using K = RemoteConfigKeys;

const GameData& ShippedTables() {
  static const GameData tables = [] {
    GameData data;
    std::string error;
    EXPECT_TRUE(LoadGameData(RAILGUARD_SOURCE_DATA_DIR, "", data, error)) << error;
    return data;
  }();
  return tables;
}

// One run of the game: a fresh scene built from the shipped tables over a
// store that outlives it, with other remote defaults when given.
struct GameRun {
  explicit GameRun(engine::KeyValueStore& store, const RemoteConfigDefaults* remoteDefaults = nullptr)
      : driver(scene) {
    store.SetInt(SavedKeyName::TutorialShowed, 1);
    const GameData& t = ShippedTables();
    if (remoteDefaults == nullptr) {
      refs = BuildLevelScene(scene, store, t);
    } else {
      refs = BuildLevelScene(scene, store, t.levels.levelData, &t.levels.bossData, &t.scene, &t.levels.mapData,
                             &t.skeletons, LevelSceneCatalogues{&t.guns.gunData, &t.trains, remoteDefaults});
    }
  }

  // Frames until the condition holds (a served configuration is read on the client's worker thread).
  template <typename Condition>
  bool StepUntil(Condition condition) { return testsupport::StepUntilRealTime(driver, condition); }

  engine::Scene scene{5};
  engine::HeadlessDriver driver;
  LevelScene refs;
};

TEST(LevelScene, TheChangeGunButtonsTakeTheDatasCooldownOnTheFirstFrame) {
  RemoteConfigDefaults defaults = ShippedTables().remoteConfig;
  defaults.values[static_cast<std::size_t>(K::ChangeGunCooldown)] = 11;
  engine::MemoryStore store;
  GameRun run(store, &defaults);
  run.driver.Step();
  ASSERT_EQ(run.refs.gameManager->changeGunUis.size(), 2u);
  for (const ChangeGunUi* button : run.refs.gameManager->changeGunUis) {
    EXPECT_EQ(button->cooldownTime, 11);
  }
  EXPECT_EQ(RemoteConfig::Instance().ChangeGunCooldown(), 11);
  run.scene.SendApplicationQuit();
  EXPECT_FALSE(store.HasKey(RemoteConfigKeyName(K::ChangeGunCooldown))) << "nothing was fetched, nothing is saved";
}

// The scene carries the outside services, so a front end can put the
// remote-configuration client of its --remote-config URL in their slot.
TEST(LevelScene, AServedConfigReachesTheGameIsSavedAtQuitAndEquipsTheNextRun) {
  testsupport::ScratchDir dir("railguard-levelscene");
  const std::filesystem::path served =
      dir.Write("remote.json", R"({"ChangeGunCooldown": 7, "LevelStartHasBouncingPiercingshot": "9"})");
  engine::MemoryStore store;
  {
    GameRun run(store);
    auto* services = run.scene.FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
    ASSERT_NE(services, nullptr) << "the game scene has no outside services to fetch through";
    EXPECT_EQ(run.refs.platformServices, services);
    std::string error;
    auto client = engine::HttpRemoteConfigClient::Create("file://" + served.string(), error);
    ASSERT_NE(client, nullptr) << error;
    services->Set(std::move(client));
    ASSERT_TRUE(run.StepUntil([] { return RemoteConfig::Instance().isFetched; }));
    EXPECT_EQ(RemoteConfig::Instance().ChangeGunCooldown(), 7);
    EXPECT_EQ(RemoteConfig::Instance().LevelStartHasBouncingPiercingshot(), 9);
    EXPECT_EQ(RemoteConfig::Instance().TimeBetween2Inter(), ShippedTables().remoteConfig.Get(K::TimeBetween2Inter))
        << "a key the server did not send keeps its default";
    run.scene.SendApplicationQuit();
  }
  EXPECT_EQ(store.GetInt(RemoteConfigKeyName(K::ChangeGunCooldown), -1), 7);
  EXPECT_EQ(store.GetInt(RemoteConfigKeyName(K::TimeBetween2Inter), -1),
            ShippedTables().remoteConfig.Get(K::TimeBetween2Inter));

  // The next run has no server: it starts from what the last one saved.
  std::filesystem::remove(served);
  GameRun next(store);
  next.driver.Step();
  EXPECT_EQ(RemoteConfig::Instance().ChangeGunCooldown(), 7);
  for (const ChangeGunUi* button : next.refs.gameManager->changeGunUis) {
    EXPECT_EQ(button->cooldownTime, 7);
  }
}

}  // namespace
}  // namespace game
