// The train gun inside the real level scene: the game manager mounts it, the
// level flow's shoot events drive it, and of the game's two pauses only the
// frozen clock (the pause screen) stops its fire loop; the travel pause used
// while abilities are chosen does not.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseGun.h"
#include "game/combat/CharacterController.h"
#include "game/combat/GunData.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "game/train/TrainData.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedScene.h"

namespace {

struct LevelRig {
  LevelRig() {
    // Entry 0 stays a default record, so the default train stands at index 1.
    trains.trainData.trains.resize(2);
    trains.trainData.trains[1].type = game::TrainType::DefaultTrain;
    trains.trainData.trains[1].hp = 100;
    trains.trainExpData.expInput = "10,25";
    trains.trainExpData.UpdateExp();
    game::GunInfo gun;
    gun.type = game::GunType::AF1;
    gun.name = "AF-1";
    gun.damage = 10;
    gun.shootDuration = 0.25f;
    // A default record fills place 0, which puts the AF1 gun at the index equal to its id.
    guns.guns = {game::GunInfo{}, gun};
    // The scene is handed pointers to the catalogues, which is why they are members of the rig and
    // not locals of this constructor.
    refs = game::BuildLevelScene(scene, store, table, nullptr, &testsupport::DefaultSceneWithShippedCrew(), nullptr, nullptr,
                                 game::LevelSceneCatalogues{&guns, &trains});
    driver.Step();
    refs.gameManager->StartGame();
  }

  game::BaseGun& Gun() { return *refs.train->Gun(); }
  int Shots() const { return game::CharacterController::Instance().shootAnimCount; }

  engine::MemoryStore store;
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene};
  game::LevelData table = testsupport::OneTurnLevel();
  game::TrainCatalogue trains;
  game::GunData guns;
  game::LevelScene refs;
};

TEST(GunInLevel, TheGameManagerMountsTheSavedGunAndTheShootEventsDriveIt) {
  LevelRig rig;
  // These are the numbers of the rig's own catalogue entry, so they show that the gun was mounted
  // from it.
  EXPECT_EQ(rig.Gun().currentInfo.damage, 10);
  EXPECT_FLOAT_EQ(rig.Gun().currentInfo.shootDuration, 0.25f);
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::StartShoot);
  EXPECT_TRUE(rig.Gun().IsShooting());
  // Ending at 1.1 keeps clear of the shots due at 1.0 and 1.25, so frame rounding cannot change
  // the count.
  rig.driver.StepSeconds(1.1);  // shots at 0, 0.25, 0.5, 0.75, 1.0
  EXPECT_EQ(rig.Shots(), 5);
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::StopShoot);
  EXPECT_FALSE(rig.Gun().IsShooting());
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(rig.Shots(), 5);
}

TEST(GunInLevel, OnlyTheFrozenClockStopsTheFireLoop) {
  LevelRig rig;
  game::GameManager& gm = *rig.refs.gameManager;
  game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::StartShoot);
  rig.driver.StepSeconds(0.3);
  gm.PauseAll();
  const int beforeTravelPause = rig.Shots();
  rig.driver.StepSeconds(1.0);
  // One second holds four periods of 0.25, so a loop that keeps running adds at least four shots.
  EXPECT_GE(rig.Shots(), beforeTravelPause + 4);
  // The travel pause ends before the freeze begins, so the next part tests the frozen clock alone.
  gm.ContinueAll();

  gm.PauseGame();
  const int beforeFreeze = rig.Shots();
  // An unfrozen loop would fire about eight times in these two seconds.
  rig.driver.StepSeconds(2.0);
  EXPECT_EQ(rig.Shots(), beforeFreeze);
  gm.ContinueGame();
  // Two periods long, enough for the resumed loop to fire again.
  rig.driver.StepSeconds(0.5);
  EXPECT_GT(rig.Shots(), beforeFreeze);
}

}  // namespace
