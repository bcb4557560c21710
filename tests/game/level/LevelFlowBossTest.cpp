// Boss turns in the whole level flow with the shipped data: the lost train
// and the revival in a boss turn, leaving a level mid-boss, and the auto-aim
// aid turning to a boss once the enemies are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiButton.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BaseGun.h"
#include "game/combat/EnemyPooling.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/AdsManager.h"
#include "game/train/TrainController.h"
#include "game/ui/Revival.h"
#include "game/ui/UiManager.h"
#include "game/util/ObjectPooling.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"

namespace {

// Plays a small one-checkpoint level through the full level flow with a scripted player. Each test
// builds a BossTurnRun, which starts the level and takes the opening ability choice, then steps
// simulated time until the boss is out. From there a test steers the fight by killing the enemies,
// cutting the train to one hit point or leaving the level, and reads the outcome from the level
// manager, the train and the popup counters. The event bus and the object pools are reached
// through global instances, not owned by the run.
constexpr int kGorvak = 6;

// One checkpoint: a boss turn of two spiders and boss `bossIndex`, then an ordinary turn.
struct BossTurnRun {
  // The boss has to be in the table before the scene is built and the level set up, because set-up
  // already creates the boss as a hidden object.
  explicit BossTurnRun(int bossIndex) {
    testsupport::OneTurnLevelShape shape;
    shape.waves = 2;
    shape.groups = {{1, 2}};
    shape.travelSeconds = 30;
    table = testsupport::OneTurnLevel(shape);
    // Both rates are 1, so the boss keeps the hit points and damage of its own data.
    table.levels[1].checkpointStations[0].waves[0].turns[0].boss = game::Enemy(bossIndex, 1, 1.0f, 1.0f);
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    const game::GameData& data = testsupport::ShippedGameData();
    refs = game::BuildLevelScene(scene, store, table, &data.levels.bossData, &data.scene, &data.levels.mapData,
                                 &data.skeletons,
                                 game::LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig,
                                                            &data.abilities, &data.sounds});
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
    // The travel stays paused until this choice is taken, so no turn would come without it. EXPECT
    // is used because a fatal ASSERT cannot return from a constructor; a failure here is recorded
    // and the test goes on.
    EXPECT_TRUE(testsupport::ChooseWhenReelsStop(driver, *refs.selectAbilityPopup));
  }

  game::LevelManager& Level() { return *refs.levelManager; }
  // currentBoss is null before the boss comes out and again as soon as it starts dying, so a test
  // that needs the boss after killing it must keep the pointer first.
  bool StepUntilBoss() {
    return driver.StepUntil([&] { return Level().currentBoss != nullptr; }, 30.0);
  }
  void KillEnemies() {
    // Walks a copy of the list, since a killed enemy leaves the pool's own list and would upset a
    // loop over it.
    for (game::BaseEnemy* enemy : std::vector<game::BaseEnemy*>(refs.enemyPooling->enemies)) {
      if (enemy->Object().ActiveInScene() && !enemy->isDeath) {
        enemy->TakeDamage(enemy->currentHp, false);
      }
    }
  }
  // The pause screen's leave button: the gun stops, then the level is left.
  void LeaveLevel() {
    game::GameEventBus::Instance().PostEvent(this, game::EventID::StopShoot);
    Level().ChangeToHome();
  }
  // The close button of the revival offer: time runs again and the level is lost.
  void DeclineRevival() { refs.revival->closeButton->Click(); }
  // The revival offer's video button, with adverts switched off (the reward comes at once).
  void Revive() {
    refs.adsManager->isNotShowAds = true;
    refs.revival->watchAdsButton->Click();
  }

  // Members are destroyed in reverse order, so the driver goes before the scene it steps, and the
  // scene before the store, table and enemy kinds it was built with.
  testsupport::ShippedEnemyKinds kinds;
  game::LevelData table;
  engine::MemoryStore store;
  engine::Scene scene{9};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

TEST(LevelFlowBossTurn, TheBossTurnPlacesTheBossWithTheTurnsRatesAndPostsHasBoss) {
  BossTurnRun run(kGorvak);
  int hasBoss = 0;
  game::GameEventBus& bus = game::GameEventBus::Instance();
  // Registered before any stepping, so the post made as the boss arrives is counted. The callback
  // holds a reference to the local counter and must not outlive it.
  auto listener = bus.RegisterListener(&run, game::EventID::HasBoss, [&](const void*) { ++hasBoss; });
  ASSERT_TRUE(run.StepUntilBoss());
  bus.RemoveListener(&run, game::EventID::HasBoss, listener);
  EXPECT_EQ(hasBoss, 1);
  // The total is the boss's own hit points times the turn's rate: 1400 times 1. A change to this
  // boss in the shipped data changes the number.
  EXPECT_EQ(run.Level().currentBoss->totalHp, 1400);
  EXPECT_FALSE(run.Level().isWarningShown);
}

// The boss is built hidden at set-up and the turn brings that copy out; a
// second set-up replaces a copy never used instead of adding one.
TEST(LevelFlowBossTurn, TheTurnBringsOutTheBossBuiltHiddenAtSetUp) {
  BossTurnRun run(kGorvak);
  std::vector<game::BaseBoss*> hidden;
  run.scene.FindObjectsOfType(hidden, /*includeInactive=*/true);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_FALSE(hidden[0]->Object().ActiveInScene());
  game::BaseBoss* reserved = hidden[0];
  // The id is noted while the object still exists. After the level is left the pointer may dangle,
  // and a new boss could even reuse its address, so the later comparison goes by id.
  const int reservedId = reserved->Object().GetInstanceID();
  ASSERT_TRUE(run.StepUntilBoss());
  EXPECT_EQ(run.Level().currentBoss, reserved);
  EXPECT_TRUE(reserved->Object().ActiveInScene());

  run.LeaveLevel();
  run.driver.Step(2);
  run.Level().SetupNewLevel();
  run.driver.Step(2);
  hidden.clear();
  run.scene.FindObjectsOfType(hidden, /*includeInactive=*/true);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_NE(hidden[0]->Object().GetInstanceID(), reservedId);
  EXPECT_FALSE(hidden[0]->Object().ActiveInScene());
}

TEST(LevelFlowBossTurn, ATrainBrokenInABossTurnOffersTheRevivalAndDeclinedLosesOnce) {
  BossTurnRun run(kGorvak);
  ASSERT_TRUE(run.StepUntilBoss());
  run.KillEnemies();
  // With the enemies dead and one hit point left, any hit from the boss is enough to break the
  // train.
  run.refs.train->SetCurrentHp(1);
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.uiManager->revivePopupShown > 0; }, 60.0))
      << "the boss's next strike breaks the train";
  EXPECT_EQ(run.scene.GetTime().TimeScale(), 0.0f);
  run.DeclineRevival();
  // Long enough for the lose sequence to finish and for a second popup, if one were wrongly
  // opened, to be counted.
  run.driver.StepSeconds(20.0);
  EXPECT_EQ(run.refs.uiManager->losePopupShown, 1);
  EXPECT_EQ(run.refs.uiManager->revivePopupShown, 1);
  EXPECT_EQ(run.refs.train->loseSequenceCount, 1);
  EXPECT_EQ(run.Level().turnIndex, 0) << "the boss turn never ended";
}

TEST(LevelFlowBossTurn, ARevivalResumesTheBossAndASecondFallLosesWithTheBossIdle) {
  BossTurnRun run(kGorvak);
  ASSERT_TRUE(run.StepUntilBoss());
  run.KillEnemies();
  run.refs.train->SetCurrentHp(1);
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.uiManager->revivePopupShown > 0; }, 60.0));
  run.Revive();
  game::BaseBoss* boss = run.Level().currentBoss;
  ASSERT_NE(boss, nullptr);
  // Read straight after the revival as the baseline. The enemies are dead, so a later drop below
  // it shows the boss has resumed its attacks.
  const int full = run.refs.train->CurrentHp();
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.train->CurrentHp() < full; }, 60.0)) << "it attacks again";

  run.refs.train->SetCurrentHp(1);
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.uiManager->losePopupShown > 0; }, 60.0));
  EXPECT_EQ(run.refs.uiManager->revivePopupShown, 1) << "one revival per level";
  EXPECT_EQ(boss->skeleton->CurrentAnimationName(0), "Idle");
  run.driver.StepSeconds(10.0);
  EXPECT_EQ(run.refs.uiManager->losePopupShown, 1);
}

TEST(LevelFlowBossTurn, ARevivalDuringTheBossDeathSlidePaysOnceAndTheTurnEndsOnce) {
  BossTurnRun run(kGorvak);
  ASSERT_TRUE(run.StepUntilBoss());
  run.KillEnemies();
  game::BaseBoss* boss = run.Level().currentBoss;
  run.refs.train->SetCurrentHp(1);
  // Waits for the hit points to run out, not for the popup, because the boss must be killed in the
  // gap between the two.
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.train->CurrentHp() <= 0; }, 60.0));
  boss->TakeDamage(boss->currentHp, false);  // the last bullets kill it as the train breaks
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.uiManager->revivePopupShown > 0; }, 10.0));
  run.Revive();
  EXPECT_TRUE(boss->IsDeath()) << "not raised";
  EXPECT_EQ(run.refs.gameManager->eggLostCount, 1);
  // The flag outlasts the killing hit and clears when the slide finishes, which is why the kill
  // count is read only after this wait.
  ASSERT_TRUE(run.driver.StepUntil([&] { return !run.Level().isHasBossInTurn; }, 60.0)) << "the turn ends on the slide's end";
  EXPECT_EQ(run.Level().bossKillCount, 1);
  EXPECT_EQ(run.refs.uiManager->losePopupShown, 0);
}

TEST(LevelFlowBossTurn, LeavingMidBossReturnsEveryPooledObjectAndRemovesTheBoss) {
  BossTurnRun run(kGorvak);
  ASSERT_TRUE(run.driver.StepUntil([&] { return run.refs.enemyPooling->enemies.size() == 2; }, 30.0));
  ASSERT_TRUE(run.StepUntilBoss());
  run.driver.StepSeconds(1.0);  // bullets, numbers and effects in flight
  game::ObjectPooling& pools = game::ObjectPooling::Instance();
  // Guards the check after leaving: with nothing in flight, a count of zero would prove nothing.
  ASSERT_GT(pools.ActiveCopies(), 0);
  run.LeaveLevel();
  // Checked with no frame stepped in between, so the copies must be returned within the leaving
  // call itself.
  EXPECT_EQ(pools.ActiveCopies(), 0);
  EXPECT_EQ(run.Level().currentBoss, nullptr);
  run.driver.StepSeconds(5.0);
  EXPECT_EQ(run.scene.FindObjectOfType<game::BaseBoss>(true), nullptr);
  EXPECT_EQ(pools.ActiveCopies(), 0) << "nothing of the level comes back";
  EXPECT_FALSE(run.Level().isExecuteStopBeforeGate);
}

TEST(LevelFlowBossTurn, LeavingDuringTheDeathSlideRemovesTheSlidingBossWithoutAReport) {
  BossTurnRun run(kGorvak);
  ASSERT_TRUE(run.StepUntilBoss());
  run.KillEnemies();
  game::BaseBoss* boss = run.Level().currentBoss;
  boss->TakeDamage(boss->currentHp, false);
  // Half a second in, the boss is dead but still sliding, so the level is left before the slide
  // can report its end.
  run.driver.StepSeconds(0.5);
  run.LeaveLevel();
  run.driver.Step();
  EXPECT_EQ(run.scene.FindObjectOfType<game::BaseBoss>(true), nullptr);
  EXPECT_EQ(run.Level().bossOnItsWayOut, nullptr);
  run.driver.StepSeconds(20.0);
  // The end of the slide is what clears this flag, so finding it still set 20 seconds later shows
  // that no report came.
  EXPECT_TRUE(run.Level().isHasBossInTurn) << "no report from a boss removed with the level";
}

TEST(LevelFlowBossTurn, TheAutoAimTurnsToTheBossWhenNoEnemyIsLeft) {
  BossTurnRun run(kGorvak);
  run.Level().SetAutoShootEnemy();
  ASSERT_TRUE(run.StepUntilBoss());
  run.KillEnemies();
  run.driver.StepSeconds(3.0);
  game::BaseBoss& boss = *run.Level().currentBoss;
  game::BaseGun& gun = *run.refs.train->Gun();
  const engine::Vector3 head = boss.headPos->Position();
  const engine::Vector3 pivot = gun.Pivot()->Position();
  // The aim is the direction from the gun's pivot to the boss's head, in degrees, plus the gun's
  // own offset. A head 3 right of and 3 above the pivot gives 45 plus offsetZ.
  const float expected =
      std::atan2(head.y - pivot.y, head.x - pivot.x) * engine::kRadToDeg + gun.offsetZ;
  // Both angles are normalised first, so that 350 and -10, the same direction, compare as equal.
  EXPECT_NEAR(engine::NormalizeAngle(gun.Pivot()->LocalEulerAngles().z), engine::NormalizeAngle(expected), 2.0f);
  const int hp = boss.currentHp;
  run.driver.StepSeconds(3.0);
  EXPECT_LT(boss.currentHp, hp) << "and its bullets hit it";
}

}  // namespace
