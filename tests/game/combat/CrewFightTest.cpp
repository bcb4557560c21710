// The crew fighters' fight on the shipped scene: the magazine and its reload,
// the idle loop without a target, readiness, the rocket's launch (and its
// fallback when no real speed reaches the target), the boss's surprise only
// while the gunner still runs to the train, and the stumble with the egg.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Station.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/Driver.h"
#include "game/combat/Gunner.h"
#include "game/core/EventID.h"
#include "game/core/GameEventBus.h"
#include "game/level/EnemySpawner.h"
#include "support/AllocationCounter.h"
#include "support/CrewRun.h"

namespace game {
namespace {

using testsupport::CrewRun;

TEST(CrewFight, AMagazineOfFiveFiresFiveShotsThenWaitsTheReloadAndTheFirePeriod) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  CrewRun run(store, 2);
  run.isKilling = false;
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr; }, 1.0));
  Gunner& gunner = *run.Level().gunner;
  ASSERT_EQ(gunner.bulletCount, 5);
  testsupport::ShotCounter fired(gunner);
  std::vector<double> shots;
  int seen = 0;
  ASSERT_TRUE(run.PlayUntil(
      [&] {
        if (fired.shots != seen) {
          seen = fired.shots;
          shots.push_back(run.driver.Seconds());
        }
        return shots.size() == 7;
      },
      120.0));
  const double period = gunner.gunInfo.shootDuration;
  const double reload = 1.0;  // the shipped Reload animation
  const double frame = run.driver.FrameDelta() * 1.5;
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_NEAR(shots[i] - shots[i - 1], period, frame) << "shot " << i + 1;
  }
  EXPECT_NEAR(shots[5] - shots[4], reload + period, frame);
  EXPECT_NEAR(shots[6] - shots[5], period, frame);
}

TEST(CrewFight, WithoutATargetTheLoopIdlesAndFiresAsSoonAsOneComes) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  CrewRun run(store, 2);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr; }, 1.0));
  Gunner& gunner = *run.Level().gunner;
  testsupport::ShotCounter fired(gunner);
  // He waits beside the track through the home moment and climbs back on
  // after the start-of-level choice; nothing has come yet.
  run.isKilling = false;
  ASSERT_TRUE(run.PlayUntil([&] { return !run.Level().station->IsCrewBesideTrack() && gunner.CurrentAnimation() == "Idle"; }, 30.0));
  ASSERT_TRUE(run.refs.enemyPooling->enemies.empty());
  gunner.StartShoot();
  run.driver.StepSeconds(0.5);
  EXPECT_TRUE(gunner.IsCanShoot());
  EXPECT_EQ(fired.shots, 0);
  EXPECT_EQ(gunner.CurrentAnimation(), "Idle");  // as he landed back aboard: no shot without a target
  ASSERT_TRUE(run.PlayUntil([&] { return !run.refs.enemyPooling->enemies.empty(); }, 60.0));
  const double arrived = run.driver.Seconds();
  ASSERT_TRUE(run.PlayUntil([&] { return fired.shots > 0; }, 5.0));
  EXPECT_LT(run.driver.Seconds() - arrived, 0.3);
}

TEST(CrewFight, AFighterWhoIsNotReadyDoesNotStartShooting) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr; }, 1.0));
  Gunner& gunner = *run.Level().gunner;  // still waiting with his egg
  testsupport::ShotCounter fired(gunner);
  gunner.StartShoot();
  EXPECT_FALSE(gunner.IsCanShoot());
  gunner.StopShoot();
  run.driver.StepSeconds(0.5);
  EXPECT_EQ(fired.shots, 0);
}

TEST(CrewFight, ARocketLandsOnItsTargetOrFallsBackWhenNoRealSpeedReachesIt) {
  const float g = engine::PhysicsWorld::kDefaultGravity.y;
  // A reachable target: the arc at that speed passes through it.
  const engine::Vector3 from{0.0f, 1.0f, 0.0f};
  for (const engine::Vector3 to : {engine::Vector3{-6.0f, -1.0f, 0.0f}, engine::Vector3{5.0f, 0.5f, 0.0f}}) {
    const engine::Vector2 v = Driver::LaunchVelocity(from, to, 40.0f, g);
    ASSERT_GT(std::fabs(v.x), 0.0f);
    EXPECT_EQ(v.x < 0.0f, to.x < from.x);
    const float t = (to.x - from.x) / v.x;
    EXPECT_NEAR(from.y + v.y * t + 0.5f * g * t * t, to.y, 1e-3f);
  }
  // A target above the line of the launch angle: no real speed.
  const engine::Vector2 none = Driver::LaunchVelocity(from, {-2.0f, 8.0f, 0.0f}, 30.0f, g);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);

  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
  CrewRun run(store, 4);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().driver != nullptr; }, 1.0));
  Driver& driver = *run.Level().driver;
  const engine::Vector3 muzzle = driver.spawnBulletTran->Position();
  driver.target->SetPosition({muzzle.x - 1.0f, muzzle.y + 50.0f, 0.0f});
  driver.spawnBulletTran->SetEulerAngles({0.0f, 0.0f, 330.0f});  // 30 degrees up
  std::vector<BaseBullet*> before;
  run.scene.FindObjectsOfType(before);
  driver.Shoot();
  std::vector<BaseBullet*> after;
  run.scene.FindObjectsOfType(after);
  BaseBullet* rocket = nullptr;
  for (BaseBullet* b : after) {
    if (b->Object().ActiveInScene() && b->rb != nullptr && b->rb->Velocity().x != 0.0f) rocket = b;
  }
  ASSERT_NE(rocket, nullptr);
  EXPECT_FLOAT_EQ(driver.throwAngle, 30.0f);
  EXPECT_EQ(driver.spdVec, 0.0f);
  const float mass = rocket->rb->Mass();
  EXPECT_NEAR(rocket->rb->Velocity().x, -6.0f / mass, 1e-4f);
  EXPECT_NEAR(rocket->rb->Velocity().y, 3.6f / mass, 1e-4f);
}

TEST(CrewFight, ABossSurprisesTheGunnerOnlyWhileHeStillRunsToTheTrain) {
  engine::MemoryStore store;
  CrewRun run(store, 1);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr; }, 1.0));
  Gunner& gunner = *run.Level().gunner;
  ASSERT_TRUE(run.PlayUntil([&] { return gunner.MovingToTrain(); }, 30.0));
  GameEventBus::Instance().PostEvent(nullptr, EventID::HasBoss);
  EXPECT_FALSE(gunner.MovingToTrain());
  EXPECT_EQ(gunner.CurrentAnimation(), "Surprise_Egg");
  EXPECT_TRUE(gunner.IsFacingRight());
  // After the surprise he runs on, hurried, and boards.
  ASSERT_TRUE(run.PlayUntil([&] { return gunner.MovingToTrain(); }, 2.0));
  ASSERT_TRUE(run.PlayUntil([&] { return gunner.IsAboard(); }, 10.0));
  GameEventBus::Instance().PostEvent(nullptr, EventID::HasBoss);
  EXPECT_EQ(gunner.CurrentAnimation(), "Scare_Egg");

  // A heavy hit while he carries the egg: he falls and goes back to it, not to shooting.
  run.Level().ImpostorHit();
  EXPECT_EQ(gunner.CurrentAnimation(), "Fall_Egg");
  run.driver.StepSeconds(1.0);
  EXPECT_EQ(gunner.CurrentAnimation(), "Scare_Egg");
  EXPECT_FALSE(gunner.IsCanShoot());
}

TEST(CrewFight, SteadyFramesWithBothCrewFiringAllocateNothing) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::ReceiveGunnerYellow, 1);
  store.SetInt(SavedKeyName::ReceiveBazookaBlue, 1);
  CrewRun run(store, 4);
  ASSERT_TRUE(run.PlayUntil([&] { return run.Level().gunner != nullptr && run.Level().driver != nullptr; }, 1.0));
  // Sturdy enemies around the train, so the measured frames are all fire, hits and impacts.
  EnemySpawner& spawner = EnemySpawner::Instance();
  for (int i = 0; i < 24; ++i) {
    const int kind = i % 2 == 0 ? 2 : 3;
    const engine::Vector3 point = spawner.SpawnPos(kind);
    run.refs.enemyPooling->Show(Enemy(kind, 1, 1.0f, 1000.0f), point, spawner.oldSpawnPos);
  }
  Gunner& gunner = *run.Level().gunner;
  Driver& driver = *run.Level().driver;
  testsupport::ShotCounter gunnerShots(gunner);
  testsupport::ShotCounter driverShots(driver);
  gunner.StartShoot();
  driver.StartShoot();
  run.driver.StepSeconds(6.0);  // the pools make their copies
  const int gunnerBefore = gunnerShots.shots;
  const int driverBefore = driverShots.shots;
  testsupport::AllocationCounter counter;
  run.driver.StepSeconds(4.0);
  EXPECT_EQ(counter.Count(), 0u);
  // Both fired in the measured frames: the rifle every period, the bazooka at the ranged kinds.
  EXPECT_GE(gunnerShots.shots - gunnerBefore, 5);
  EXPECT_GE(driverShots.shots - driverBefore, 1);
}

}  // namespace
}  // namespace game
