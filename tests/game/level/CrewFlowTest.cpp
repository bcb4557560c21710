// The crew through the real level flow on the shipped data: the gunner who
// waits with his egg on a new save, walks a second after the first
// checkpoint starts and boards; the driver who comes once by mine cart on
// level 3, ends the mine-cart turns and is kept from the next station on;
// both dying with the train and coming back with a revival.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/CharacterController.h"
#include "game/combat/Driver.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/Gunner.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/TweenID.h"
#include "game/level/BossData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/MineCart.h"
#include "game/level/Station.h"
#include "game/level/Tunnel.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "support/CrewRun.h"

namespace game {
namespace {

using testsupport::CrewRun;

int Logged(const char* id) {
  int n = 0;
  for (const auto& e : AnalyticsEvents::Instance().logged) {
    n += e.id == id ? 1 : 0;
  }
  return n;
}

TEST(CrewFlow, OnANewSaveTheGunnerWaitsWalksASecondAfterTheStartAndBoards) {
  engine::MemoryStore store;
  {
    CrewRun run(store, 1);
    ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr; }, 1.0));
    Gunner& gunner = *run.Level().gunner;
    const engine::Vector3 waiting = EnemySpawner::Instance().SpawnPosition(5);
    EXPECT_FLOAT_EQ(gunner.GetTransform().Position().x, waiting.x);
    EXPECT_FLOAT_EQ(gunner.GetTransform().Position().y, waiting.y);
    EXPECT_EQ(gunner.CurrentAnimation(), "Idle_Egg");
    EXPECT_FALSE(gunner.IsAboard());
    EXPECT_FALSE(run.Level().GunnerCanShoot());

    ASSERT_TRUE(run.PlayUntil([&] { return run.Travelling(); }, 30.0));
    const double started = run.driver.Seconds();
    // Still waiting: the relays do not reach him, and the train gun's start does not put him aboard.
    run.Level().ImpostorScare();
    run.Level().ImpostorInitData();
    run.Level().ImpostorStartShoot();
    run.Level().ImpostorJumpUpToTrain();
    EXPECT_FALSE(gunner.IsAboard());
    EXPECT_FALSE(gunner.IsCanShoot());
    ASSERT_TRUE(run.PlayUntil([&] { return gunner.MovingToTrain(); }, 3.0));
    EXPECT_NEAR(run.driver.Seconds() - started, 1.0, 0.05);
    EXPECT_EQ(gunner.CurrentAnimation(), "Move_Egg");

    ASSERT_TRUE(run.PlayUntil([&] { return gunner.IsAboard(); }, 10.0));
    EXPECT_EQ(store.GetInt(SavedKeyName::ReceiveGunnerYellow, 0), 1);
    EXPECT_EQ(Logged("LEVEL_START_AI_"), 1);
    EXPECT_EQ(gunner.CurrentAnimation(), "Scare_Egg");
    EXPECT_EQ(gunner.Object().Parent(), &run.refs.train->Object());
    // With the egg he rides scared: he does not shoot for the rest of the level.
    EXPECT_FALSE(run.Level().GunnerCanShoot());
    ASSERT_TRUE(run.PlayUntil([&] { return run.Level().winCount == 1; }, 600.0));
    EXPECT_EQ(run.Level().CrewAboard(), (std::vector<std::string>{"gunner"}));
  }
  // Level 1 again: he is created aboard at once, armed.
  CrewRun replay(store, 1, 4);
  ASSERT_TRUE(replay.PlayUntil([&] { return replay.Level().gunner != nullptr; }, 1.0));
  Gunner& gunner = *replay.Level().gunner;
  EXPECT_TRUE(gunner.IsAboard());
  EXPECT_TRUE(gunner.IsReadyShoot());
  EXPECT_TRUE(replay.Level().GunnerCanShoot());
  // The home moment keeps him beside the track until the start choice is made.
  EXPECT_TRUE(replay.Level().station->IsCrewBesideTrack());
  ASSERT_TRUE(replay.PlayUntil(
      [&] { return !replay.Level().station->IsCrewBesideTrack() && gunner.CurrentAnimation() == "Idle"; }, 30.0));
  replay.isKilling = false;
  testsupport::ShotCounter fired(gunner);
  ASSERT_TRUE(replay.PlayUntil([&] { return fired.shots > 0; }, 60.0));
  EXPECT_EQ(Logged("LEVEL_START_AI_"), 0);
}

TEST(CrewFlow, OnLevelThreeTheDriverComesOnceByCartAndEndsTheMineCartTurns) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  {
    CrewRun run(store, 3);
    LevelManager& level = run.Level();
    // Enemies are shot down at once, so several mine-cart turns pass while the one cart rolls.
    int mostCarts = 0;
    int cartsSeen = 0;
    const MineCart* lastCart = nullptr;
    double firstRelease = -1.0;
    double cartAt = -1.0;
    std::set<const BaseEnemy*> seen;
    int raisedBefore = 0;
    int raisedAfter = 0;
    int normalAfter = 0;
    const auto watch = [&] {
      if (firstRelease < 0.0 && level.mineCartTurns > 0 && !run.refs.enemyPooling->enemies.empty()) {
        firstRelease = run.driver.Seconds();
      }
      std::vector<MineCart*> carts;
      run.scene.FindObjectsOfType(carts);
      mostCarts = std::max(mostCarts, static_cast<int>(carts.size()));
      if (!carts.empty() && carts.front() != lastCart) {
        lastCart = carts.front();
        ++cartsSeen;
        cartAt = run.driver.Seconds();
      }
      const bool aboard = level.driver != nullptr && level.driver->IsAboard();
      for (const BaseEnemy* e : run.refs.enemyPooling->enemies) {
        if (!seen.insert(e).second) continue;
        const bool raised = e->currentHp >= e->BaseHp * level.hpRateMineCart;
        if (aboard) {
          (raised ? raisedAfter : normalAfter) += 1;
        } else {
          raisedBefore += raised ? 1 : 0;
        }
      }
    };
    ASSERT_TRUE(run.PlayUntil(
        [&] {
          watch();
          return level.driver != nullptr && level.driver->IsAboard();
        },
        120.0));
    // Several mine-cart turns came and went while the one cart rolled.
    EXPECT_GE(level.mineCartTurns, 2);
    EXPECT_EQ(cartsSeen, 1);
    EXPECT_EQ(mostCarts, 1);
    EXPECT_GE(cartAt - firstRelease, level.delaySpawnMineCart - 0.5);
    EXPECT_GT(raisedBefore, 0);
    const int turnsWithCart = level.mineCartTurns;
    ASSERT_TRUE(run.PlayUntil(
        [&] {
          watch();
          return run.Level().driver->IsReadyShoot() && !run.refs.enemyPooling->enemies.empty();
        },
        60.0));
    run.isKilling = false;
    ASSERT_TRUE(run.PlayUntil(
        [&] {
          watch();
          return normalAfter > 0;
        },
        60.0));
    run.isKilling = true;
    EXPECT_EQ(raisedAfter, 0);
    EXPECT_EQ(LevelManager::ReceiveDriverBlueHpRate(), 1);
    // The station after his boarding keeps him.
    ASSERT_TRUE(run.PlayUntil([&] { return store.GetInt(SavedKeyName::ReceiveBazookaBlue, 0) == 1; }, 300.0));
    ASSERT_TRUE(run.PlayUntil([&] { return level.winCount == 1; }, 900.0));
    EXPECT_EQ(level.mineCartTurns, turnsWithCart);
    EXPECT_EQ(level.CrewAboard(), (std::vector<std::string>{"gunner", "driver"}));
  }
  // Level 4: the driver is aboard from the start, no cart and no mine-cart turn.
  CrewRun next(store, 4);
  ASSERT_TRUE(next.PlayUntil([&] { return next.Level().driver != nullptr; }, 1.0));
  EXPECT_TRUE(next.Level().driver->IsAboard());
  EXPECT_TRUE(next.Level().driver->IsReadyShoot());
  ASSERT_TRUE(next.PlayUntil([&] { return next.Level().waveIndex > 0 || next.Level().checkpointIndex > 0; }, 200.0));
  std::vector<MineCart*> carts;
  next.scene.FindObjectsOfType(carts);
  EXPECT_TRUE(carts.empty());
  EXPECT_EQ(next.Level().mineCartTurns, 0);
}

TEST(CrewFlow, WhenTheTrainBreaksBothDieAndARevivalBringsThemBack) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  store.SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
  CrewRun run(store, 4);
  run.isKilling = false;
  LevelManager& level = run.Level();
  ASSERT_TRUE(run.PlayUntil(
      [&] { return level.gunner != nullptr && level.driver != nullptr && !run.refs.enemyPooling->enemies.empty(); },
      60.0));
  run.refs.train->TakeDamage(run.refs.train->CurrentHp() + 1, false);
  run.driver.StepSeconds(0.1);
  EXPECT_EQ(level.gunner->CurrentAnimation(), "Death");
  EXPECT_EQ(level.driver->CurrentAnimation(), "Death");
  EXPECT_FALSE(level.gunner->IsCanShoot());
  EXPECT_FALSE(level.driver->IsCanShoot());

  GameManager::Instance().RevivalSuccess();
  run.driver.StepSeconds(0.1);
  EXPECT_NE(level.gunner->CurrentAnimation(), "Death");
  EXPECT_NE(level.driver->CurrentAnimation(), "Death");
  EXPECT_TRUE(level.gunner->IsCanShoot());
  EXPECT_TRUE(level.driver->IsCanShoot());
  testsupport::ShotCounter fired(*level.gunner);
  run.driver.StepSeconds(3.0);
  EXPECT_GT(fired.shots, 0);
}

TEST(CrewFlow, AtAWavesEndTheDriverFetchesALyingEggAndTheSeedsComeAfterHim) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  store.SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
  CrewRun run(store, 4);
  LevelManager& level = run.Level();
  ASSERT_TRUE(run.PlayUntil([&] { return level.driver != nullptr && !run.refs.enemyPooling->enemies.empty(); }, 60.0));
  GameManager::Instance().SpawnEgg({-3.0f, -1.5f, 0.0f});  // as a boss with an egg leaves one
  Driver& driver = *level.driver;
  bool ranOff = false;
  bool cameBackWithIt = false;
  const engine::Vector3 home = run.refs.train->aiPoses[0]->Position();
  ASSERT_TRUE(run.PlayUntil(
      [&] {
        ranOff = ranOff || driver.GetTransform().Position().x < -9.0f;
        cameBackWithIt = cameBackWithIt || (ranOff && driver.CurrentAnimation().find("_Egg") != std::string_view::npos &&
                                            std::fabs(driver.GetTransform().Position().x - home.x) < 0.01f);
        return level.waveIndex > 0 || level.checkpointIndex > 0;
      },
      200.0));
  EXPECT_TRUE(ranOff);
  EXPECT_TRUE(cameBackWithIt);
  EXPECT_FALSE(GameManager::Instance().isHasEgg);
}

TEST(CrewFlow, CrewBesideTheTrackJumpBackOnWhenTheLevelSetsOff) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  store.SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
  CrewRun run(store, 4);
  LevelManager& level = run.Level();
  run.driver.Step(2);  // the crew are loaded aboard
  ASSERT_NE(level.gunner, nullptr);
  ASSERT_NE(level.driver, nullptr);
  CharacterController& handler = CharacterController::Instance();
  const engine::Vector3 train = run.refs.train->GetTransform().Position();
  level.station->ShowStaffImmediate();
  EXPECT_NEAR(handler.GetTransform().Position().x, train.x + handler.jumpDownPos.x, 1e-4f);
  EXPECT_NEAR(level.gunner->GetTransform().Position().x, train.x + level.gunner->jumpDownPos.x, 1e-4f);
  EXPECT_NEAR(level.driver->GetTransform().Position().x, train.x + level.driver->jumpDownPos.x, 1e-4f);
  EXPECT_FALSE(level.gunner->IsFacingRight());
  // The start-of-level choice is taken: they climb back before the train sets off.
  ASSERT_TRUE(run.PlayUntil([&] { return run.Travelling(); }, 30.0));
  run.driver.StepSeconds(3.0);
  const engine::Vector3 now = run.refs.train->GetTransform().Position();
  EXPECT_NEAR(handler.GetTransform().Position().y, now.y + handler.originPos.y, 1e-3f);
  EXPECT_NEAR(level.gunner->GetTransform().Position().y, run.refs.train->aiPoses[1]->Position().y, 1e-3f);
  EXPECT_NEAR(level.driver->GetTransform().Position().y, run.refs.train->aiPoses[0]->Position().y, 1e-3f);
  EXPECT_FALSE(level.station->IsCrewBesideTrack());
}

TEST(CrewFlow, TunnelsComeAfterACheckpointsFirstTurnAndNoStopStartsBesideOne) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  CrewRun run(store, 2);
  LevelManager& level = run.Level();
  int tunnelsShown = 0;
  bool wasShowing = false;
  bool wasStopping = false;
  int stops = 0;
  ASSERT_TRUE(run.PlayUntil(
      [&] {
        const bool showing = level.tunnel != nullptr && level.tunnel->IsShowing();
        tunnelsShown += showing && !wasShowing ? 1 : 0;
        wasShowing = showing;
        if (level.isExecuteStopBeforeGate && !wasStopping) {
          ++stops;
          EXPECT_TRUE(level.EnoughDistanceToShowCPWithTunnel()) << "stop " << stops;
        }
        wasStopping = level.isExecuteStopBeforeGate;
        return level.winCount == 1;
      },
      900.0));
  EXPECT_GE(tunnelsShown, 1);
  EXPECT_EQ(stops, static_cast<int>(level.currentData->checkpointStations.size()));
}

// The tunnel is built hidden when the level is set up, so its first coming
// out, in the middle of a turn, builds no object: the one shown is that one.
TEST(CrewFlow, TheFirstTunnelIsTheOneBuiltAtTheSetUp) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  CrewRun run(store, 2);
  LevelManager& level = run.Level();
  ASSERT_EQ(level.tunnel, nullptr);
  const Tunnel* built = run.scene.FindObjectOfType<Tunnel>(true);
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(built->Object().ActiveSelf());
  std::size_t objectsBefore = 0;
  ASSERT_TRUE(run.PlayUntil(
      [&] {
        if (level.tunnel != nullptr) {
          return true;
        }
        objectsBefore = run.scene.ObjectCount();
        return false;
      },
      600.0));
  EXPECT_EQ(level.tunnel, built);
  EXPECT_EQ(run.scene.ObjectCount(), objectsBefore);
  // A later set-up keeps the one tunnel of the run and builds no second.
  level.SetupNewLevel();
  std::vector<Tunnel*> tunnels;
  run.scene.FindObjectsOfType(tunnels, true);
  EXPECT_EQ(tunnels.size(), 1u);
}

// The scene lives on from level to level: a boss object that goes (its
// level set up anew, or left) must not stay the crew's target, or the next
// level's first shot reads a boss that no longer exists.
TEST(CrewFlow, ABossThatIsDestroyedIsNoLongerTheCrewsTargetNorTheFlowsBoss) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  store.SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
  CrewRun run(store, 2);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr && run.Level().driver != nullptr; }, 2.0));
  const BossTemplate* entry = testsupport::ShippedGameData().levels.bossData.Find(1);
  ASSERT_NE(entry, nullptr);
  engine::SceneObject* object = run.scene.Instantiate(entry->prefab);
  ASSERT_NE(object, nullptr);
  BaseBoss* boss = object->GetComponent<BaseBoss>();
  ASSERT_NE(boss, nullptr);
  run.Level().currentBoss = boss;
  run.Level().gunner->bossTarget = boss;
  run.Level().driver->bossTarget = boss;
  run.Level().DestroyBoss();
  run.driver.Step();  // the destroy lands at the end of the frame
  EXPECT_EQ(run.Level().currentBoss, nullptr);
  EXPECT_EQ(run.Level().gunner->bossTarget, nullptr);
  EXPECT_EQ(run.Level().driver->bossTarget, nullptr);
}

}  // namespace
}  // namespace game
