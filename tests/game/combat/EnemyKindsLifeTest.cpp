// What every kind leaves behind and keeps to: nothing running once it is
// dead, the bat's draw layer over the head gate, and steady frames of a
// crowd of every kind without heap allocations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Renderer2D.h"
#include "game/combat/MeleeGroundEnemy.h"
#include "game/combat/Melee_Marrowick.h"
#include "game/combat/RangedEnemy.h"
#include "game/combat/RangedFlyEnemy.h"
#include "game/combat/RangedGroundEnemy.h"
#include "game/combat/EnemyKindsRig.h"
#include "support/AllocationCounter.h"

namespace {

using game::SingleSoundFx;
using testsupport::EnemyKindsRig;

// The ids of the tweens and sequences a kind starts.
std::vector<std::string> OwnIds(game::BaseEnemy& e) {
  if (auto* melee = dynamic_cast<game::MeleeGroundEnemy*>(&e)) {
    return {std::string(melee->MoveToTargetId())};
  }
  if (auto* ranged = dynamic_cast<game::RangedEnemy*>(&e)) {
    return {ranged->MoveId(), ranged->AttackLoopId()};
  }
  return {};
}

TEST(EnemyKindsLife, AKilledEnemyLeavesNoTweenOrSequenceRunningAndDoesNothingMore) {
  // Kill times that land in each state: approach, at a point or biting, stepping back, creeping or waiting.
  for (int kind : {1, 2, 3, 5}) {
    for (double killAt : {0.02, 0.5, 2.0, 3.3, 5.0, 8.0}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " killed at " + std::to_string(killAt));
      EnemyKindsRig rig;
      rig.DisableTrainColliders();  // the bomb is shot down here, not set off
      game::BaseEnemy& e = rig.Spawn(kind, 3);
      const std::vector<std::string> ids = OwnIds(e);
      rig.driver.StepSeconds(killAt);
      ASSERT_TRUE(e.Object().ActiveSelf());
      e.TakeDamage(e.currentHp, false);
      ASSERT_FALSE(e.Object().ActiveSelf());
      engine::TweenManager& tweens = rig.scene.Tweens();
      EXPECT_FALSE(tweens.IsActive(e.Object()));
      for (const std::string& id : ids) {
        EXPECT_FALSE(tweens.IsActive(id)) << id;
      }
      const engine::Vector3 at = e.GetTransform().Position();
      const int hp = rig.TrainHp();
      const std::size_t shots = rig.LiveBullets().size();
      const int bites = rig.Plays(SingleSoundFx::SpiderCreepAttackTrain);
      rig.driver.StepSeconds(6.0);
      EXPECT_EQ(e.GetTransform().Position(), at);
      EXPECT_EQ(rig.TrainHp(), hp);
      EXPECT_LE(rig.LiveBullets().size(), shots);
      EXPECT_EQ(rig.Plays(SingleSoundFx::SpiderCreepAttackTrain), bites);
      EXPECT_EQ(rig.deaths, 1);
    }
  }
}

TEST(EnemyKindsLife, AReusedCopyStartsItsCycleAfresh) {
  for (int kind : {1, 2, 3, 5}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    EnemyKindsRig rig;
    rig.DisableTrainColliders();
    game::BaseEnemy& first = rig.Spawn(kind, 3);
    rig.driver.StepSeconds(2.0);
    first.TakeDamage(first.currentHp, false);
    rig.driver.Step();
    game::BaseEnemy& again = rig.Spawn(kind, 3);
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(again.GetTransform().Position(), game::EnemySpawner::Instance().SpawnPosition(3));
    // It leaves its spawn point toward the train and attacks again.
    const int hp = rig.TrainHp();
    const int shots = rig.Plays(SingleSoundFx::SpiderCreep2Attack) + rig.Plays(SingleSoundFx::BatCreepAttack);
    rig.driver.StepSeconds(8.0);
    EXPECT_NE(again.GetTransform().Position(), game::EnemySpawner::Instance().SpawnPosition(3));
    if (kind == 1) {
      EXPECT_LT(rig.TrainHp(), hp);
    } else if (kind != 5) {
      EXPECT_GT(rig.Plays(SingleSoundFx::SpiderCreep2Attack) + rig.Plays(SingleSoundFx::BatCreepAttack), shots);
    }
  }
}

TEST(EnemyKindsLife, TheBatDrawsAboveTheHeadGateOnlyWhileItOverlapsIt) {
  EnemyKindsRig rig;
  engine::SceneObject& gate = rig.scene.CreateObject("HeadGate");
  gate.SetTag("HeadGate");
  gate.AddComponent<engine::BoxCollider2D>(engine::Vector2{3.0f, 3.0f}).SetTrigger(true);
  gate.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  auto& bat = rig.Spawn<game::RangedFlyEnemy>(3, 2);
  auto& other = rig.Spawn<game::RangedGroundEnemy>(2, 3);
  rig.driver.StepSeconds(0.2);
  const std::string before = bat.mesh->SortingLayerName();
  EXPECT_NE(before, game::RangedFlyEnemy::kGateLayer);

  gate.GetTransform().SetPosition(bat.GetTransform().Position());
  rig.driver.Step(3);
  EXPECT_EQ(bat.mesh->SortingLayerName(), game::RangedFlyEnemy::kGateLayer);
  gate.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  rig.driver.Step(3);
  EXPECT_EQ(bat.mesh->SortingLayerName(), game::RangedFlyEnemy::kPlayLayer);

  // Hidden inside the gate, it comes back outside of it.
  gate.GetTransform().SetPosition(bat.GetTransform().Position());
  rig.driver.Step(3);
  ASSERT_EQ(bat.mesh->SortingLayerName(), game::RangedFlyEnemy::kGateLayer);
  bat.TakeDamage(bat.currentHp, false);
  EXPECT_EQ(bat.mesh->SortingLayerName(), game::RangedFlyEnemy::kPlayLayer);
  // Other kinds do not react to the gate.
  gate.GetTransform().SetPosition(other.GetTransform().Position());
  rig.driver.Step(3);
  EXPECT_NE(other.mesh->SortingLayerName(), game::RangedFlyEnemy::kGateLayer);
}

TEST(EnemyKindsLife, SteadyFramesOfACrowdOfEveryKindAllocateNothing) {
  EnemyKindsRig rig({}, /*withPools=*/false);
  rig.DisableTrainColliders();  // the bombs stand at the train instead of going off
  std::vector<game::BaseEnemy*> crowd;
  for (int round = 0; round < 12; ++round) {
    for (int kind : {1, 2, 3, 5}) {
      crowd.push_back(&rig.Spawn(kind, (round + kind) % 8));
      rig.driver.Step();
    }
  }
  // Long enough for every kind to go through its whole cycle a few times.
  rig.driver.StepSeconds(40.0);
  for (game::BaseEnemy* e : crowd) {
    ASSERT_TRUE(e->Object().ActiveSelf());
  }
  const int hp = rig.TrainHp();
  testsupport::AllocationCounter counter;
  rig.driver.StepSeconds(20.0);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_LT(rig.TrainHp(), hp);  // the crowd kept biting
}

}  // namespace
