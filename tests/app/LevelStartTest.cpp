// The one start-up path of both front ends: the level starts on the stored
// remote values (not the built-in defaults), with the run's services in the
// scene, and the launch's adverts are asked for once per run.
#include "app/LevelStart.h"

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

namespace app {
namespace {

TEST(LevelStart, TheLevelStartsOnTheStoredRemoteValuesBeforeItsFirstFrame) {
  const game::GameData& data = testsupport::ShippedGameData();
  const int shipped = data.remoteConfig.Get(game::RemoteConfigKeys::ChangeGunCooldown);
  engine::MemoryStore store;
  store.SetInt("ChangeGunCooldown", shipped + 4);
  store.SetInt("LevelStartShowInter", 9);
  RunServices services(AdsMode::Grant, data.services, nullptr, true);
  const testsupport::ShippedEnemyKinds kinds;
  engine::Scene scene(1);
  const game::LevelScene refs = StartLevel(scene, store, data, services);
  // No frame has run: the values were read on the way in.
  EXPECT_EQ(game::RemoteConfig::Instance().ChangeGunCooldown(), shipped + 4);
  EXPECT_EQ(game::RemoteConfig::Instance().LevelStartShowInter(), 9);
  ASSERT_FALSE(refs.gameManager->changeGunUis.empty());
  EXPECT_EQ(refs.gameManager->changeGunUis[0]->cooldownTime, shipped + 4);
  EXPECT_EQ(&refs.platformServices->GetAdMediation(), services.AdNetwork());
  EXPECT_TRUE(services.isLaunched);
  EXPECT_FALSE(refs.adsManager->isNotShowAds);
}

TEST(LevelStart, AdsOffLeavesTheNullNetworkInPlaceAndSwitchesAdsOff) {
  const game::GameData& data = testsupport::ShippedGameData();
  engine::MemoryStore store;
  RunServices services(AdsMode::Off, data.services, nullptr, true);
  EXPECT_EQ(services.AdNetwork(), nullptr);
  const testsupport::ShippedEnemyKinds kinds;
  engine::Scene scene(1);
  const game::LevelScene refs = StartLevel(scene, store, data, services);
  EXPECT_TRUE(refs.adsManager->isNotShowAds);
  EXPECT_FALSE(refs.platformServices->GetAdMediation().IsAvailable());
}

TEST(LevelStart, TheLaunchGivesTheAppOpenAdItsChanceFromTheSecondOpeningOn) {
  const game::GameData& data = testsupport::ShippedGameData();
  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  auto launch = [&] {
    RunServices services(AdsMode::Grant, data.services, nullptr, /*isViewerWatchingToEnd=*/true);
    engine::Scene scene(1);
    const game::LevelScene refs = StartLevel(scene, store, data, services);
    engine::HeadlessDriver driver(scene);
    for (int frame = 0; frame < 180; ++frame) {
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
