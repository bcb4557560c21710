// The session's launch gives the save room for every key the game may write
// (the fixed ones, each gun's and train's, the remote values), so that a key
// written for the first time in play (a gun claimed, a tutorial seen, an
// advert watched towards a gun) does not make the store grow.
#include "game/flow/GameSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/services/RemoteConfigKeys.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/ShippedGame.h"

namespace game {
namespace {

TEST(GameSession, TheLaunchGivesTheSaveRoomForEveryKeyTheGameMayWrite) {
  const GameData& data = testsupport::ShippedGameData();
  const testsupport::ShippedEnemyKinds kinds;
  testsupport::LogCapture log;
  engine::MemoryStore store;
  engine::Scene scene(1);
  BuildLevelScene(scene, store, data);
  scene.CreateObject("GameSession").AddComponent<GameSession>();
  engine::HeadlessDriver driver(scene);
  driver.Step();  // the launch

  std::vector<std::string> keys;
  for (const char* key : SavedKeyName::kFixedKeys) {
    keys.emplace_back(key);
  }
  for (const std::string_view key : kRemoteConfigKeyNames) {
    keys.emplace_back(key);
  }
  for (int gun = 1; gun <= data.guns.gunData.Count(); ++gun) {
    keys.push_back(SavedKeyName::UnlockGunId(gun));
    keys.push_back(SavedKeyName::CurrentAdsOfGun(gun));
  }
  for (int train = 1; train <= data.trains.trainData.Count(); ++train) {
    keys.push_back(SavedKeyName::UnlockTrainId(train));
  }
  testsupport::AllocationCounter counter;
  for (const std::string& key : keys) {
    SavedStore::SetInt(key, 1);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(log.Text().find("memory store"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace game
