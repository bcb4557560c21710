// The boosters: switched off in play (no crate, no medkit, whatever the
// train's hit points), counters reset at their points, and the TNT crate
// that only SpawnTnt builds, rolling, hit and blown up.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BoosterManager.h"
#include "game/combat/TntBooster.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "support/ShippedGame.h"

namespace {

// Each test builds its own rig, which sets up the shipped level and steps one frame before the
// test body runs. The tests then call the booster manager through its single instance and read
// back its counters and booster pointers, letting the driver pass game time in between.
struct BoosterRig {
  BoosterRig() : refs(game::BuildLevelScene(scene, store, testsupport::ShippedGameData())) { driver.Step(); }
  game::BoosterManager& Boosters() { return game::BoosterManager::Instance(); }

  // Members are initialised in the order declared here, not in the order of the constructor above,
  // so the store, the scene and the enemy kinds must stay above refs, whose initialiser builds the
  // level from them.
  engine::MemoryStore store;
  engine::Scene scene{4};
  engine::HeadlessDriver driver{scene};
  testsupport::ShippedEnemyKinds kinds;
  game::LevelScene refs;
};

TEST(BoosterManager, NoCrateOrMedkitEverComesWhateverIsAsked) {
  BoosterRig rig;
  game::BoosterManager& boosters = rig.Boosters();
  boosters.CheckToShowTnt(true);
  boosters.CheckToShowMedkit();
  boosters.SpawnMedkit();
  boosters.SpawnMedkitImmediate(0.1f);
  boosters.SpawnHealMedkit({0.0f, 0.0f});
  boosters.StopMoveAll();     // nothing to pause
  boosters.ContinueMoveAll();
  // Thirty seconds pass before the checks, so a booster that came after a delay would be caught
  // too.
  rig.driver.StepSeconds(30.0);
  EXPECT_EQ(boosters.tntBooster, nullptr);
  EXPECT_EQ(boosters.medkitBooster, nullptr);
  EXPECT_EQ(boosters.healMedkit, nullptr);
  // With true the search covers hidden objects as well, so a booster built but not shown would
  // fail the test.
  EXPECT_EQ(rig.scene.FindObjectOfType<game::BaseBooster>(true), nullptr);
}

TEST(BoosterManager, CountersResetAtEachWaveAndCheckpoint) {
  BoosterRig rig;
  game::BoosterManager& boosters = rig.Boosters();
  boosters.currentTntSpawned = 3;
  boosters.currentMedkitSpawned = 2;
  boosters.ResetCountSpawned();
  EXPECT_EQ(boosters.currentTntSpawned, 0);
  EXPECT_EQ(boosters.currentMedkitSpawned, 0);
  EXPECT_FALSE(boosters.IsFirstSpawnMedkit());
  EXPECT_EQ(boosters.values.maxTntPerWave, 6) << "the shipped scene's value";
}

TEST(BoosterManager, SpawnTntBuildsTheCrateWhichRollsAcrossAndBlowsUpWhenShot) {
  BoosterRig rig;
  game::BoosterManager& boosters = rig.Boosters();
  boosters.SpawnTnt();
  rig.driver.Step();
  rig.driver.Step();
  game::TntBooster* crate = boosters.tntBooster;
  ASSERT_NE(crate, nullptr);
  EXPECT_TRUE(crate->Object().CompareTag("Booster"));
  EXPECT_EQ(crate->currentHp, crate->totalHp);
  const float startX = crate->GetTransform().Position().x;
  rig.driver.StepSeconds(0.5);
  EXPECT_LT(crate->GetTransform().Position().x, startX) << "it rolls to the left";
  boosters.StopMoveAll();
  const float stoppedX = crate->GetTransform().Position().x;
  rig.driver.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(crate->GetTransform().Position().x, stoppedX) << "the scenery stopped";
  boosters.ContinueMoveAll();
  // The crate is at full hit points here, so totalHp - 1 leaves it exactly one and it must
  // survive; the next hit of 5 goes past zero.
  crate->TakeDamage(crate->totalHp - 1, false);
  EXPECT_TRUE(crate->Object().ActiveSelf());
  crate->TakeDamage(5, false);
  EXPECT_FALSE(crate->Object().ActiveSelf()) << "blown up";
  const int hp = rig.refs.train->CurrentHp();
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(rig.refs.train->CurrentHp(), hp) << "the blast hurts nobody";

  // Blowing up only hides the crate, which is why the old pointer may still be compared and read
  // here.
  boosters.SpawnTnt();  // shown again: the same crate
  EXPECT_EQ(boosters.tntBooster, crate);
  EXPECT_TRUE(crate->Object().ActiveSelf());
  boosters.ResetNewLevel();
  EXPECT_FALSE(crate->Object().ActiveSelf());
}

}  // namespace
