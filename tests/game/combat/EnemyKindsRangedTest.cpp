// The ranged kinds in the level scene: their firing points around the
// train, the circuit of spawn points, the timing of their attacks at a
// firing point, their shots, and the ground kind's answer to the train
// stopping before a gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "game/combat/EnemyKinds.h"
#include "game/combat/RangedEnemy.h"
#include "game/combat/RangedGroundEnemy.h"
#include "game/combat/EnemyKindsRig.h"
#include "game/util/RoundHalfEven.h"

namespace {

using game::EnemyName;
using game::SingleSoundFx;
using testsupport::EnemyKindsRig;

// The firing point of a spawn point without scatter, as each kind places it.
engine::Vector3 ExpectedPoint(EnemyKindsRig& rig, int kind, int index) {
  const game::EnemyKindSceneValues& v = rig.data.FindEnemy(kind)->kindValues;
  const game::EnemySpawner& spawner = game::EnemySpawner::Instance();
  const engine::Vector3 d = game::DirectionOrZero(rig.TrainPos(), spawner.SpawnPosition(index));
  const engine::Vector3 p = rig.AttackPoint().TransformPoint(d * v.attackRange);
  if (kind == static_cast<int>(EnemyName::SpiderCreep2)) {
    return {p.x, std::min(p.y, v.posHighest), 0.0f};
  }
  return p * spawner.PercentDir(index);
}

// Where the enemy stands each time a stay at a firing point begins.
std::vector<engine::Vector3> StayPoints(EnemyKindsRig& rig, const game::RangedEnemy& e, std::size_t count,
                                        double maxSeconds) {
  std::vector<engine::Vector3> out;
  bool was = e.isAttacking;
  rig.driver.StepUntil(
      [&] {
        if (e.isAttacking && !was) {
          out.push_back(e.GetTransform().Position());
        }
        was = e.isAttacking;
        return out.size() >= count;
      },
      maxSeconds);
  return out;
}

void ShortCircuit(game::SceneData& d, std::vector<int> loop) {
  for (EnemyName kind : {EnemyName::SpiderCreep2, EnemyName::BatCreep}) {
    game::EnemyKindSceneValues& v = testsupport::KindValues(d, kind);
    v.hourPosLoop = loop;
    v.moveRange = 0.0f;
    v.attackDurrationTime = 1.0f;
    v.moveDurrationTime = 0.5f;
    if (kind == EnemyName::SpiderCreep2) {
      v.posHighest = 50.0f;
    }
  }
}

TEST(EnemyKindsRanged, TheCircuitStartsAtTheSpawnPointLowersAnOddOneAndGoesRound) {
  struct Case {
    int kind;
    std::vector<int> loop;
    int spawnIndex;
    std::vector<int> points;  // the spawn points of the firing points, in order
  };
  const Case cases[] = {
      {2, {0, 2, 4, 6}, 5, {5, 6, 0, 2, 4, 6}},
      {3, {0, 2, 4, 6}, 5, {5, 6, 0, 2, 4, 6}},
      {2, {2, 4}, 7, {7, 2, 4, 2}},  // 7 counts as 6, which the circuit lacks: its first entry
      {3, {2, 4}, 7, {7, 2, 4, 2}},
      {3, {0, 2, 4, 6}, 2, {2, 4, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " from " + std::to_string(c.spawnIndex));
    EnemyKindsRig rig([&](game::SceneData& d) { ShortCircuit(d, c.loop); });
    auto& e = rig.Spawn<game::RangedEnemy>(c.kind, c.spawnIndex);
    const std::vector<engine::Vector3> got = StayPoints(rig, e, c.points.size(), 60.0);
    ASSERT_EQ(got.size(), c.points.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const engine::Vector3 expected = ExpectedPoint(rig, c.kind, c.points[i]);
      EXPECT_LT(engine::Vector3::Distance(got[i], expected), 1e-4f)
          << "stay " << i << " should be at the point of " << c.points[i];
    }
  }
}

TEST(EnemyKindsRanged, AtAFiringPointAttacksStartEveryDelayPlusTheWindUpUntilTheStayEnds) {
  for (int kind : {2, 3}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    EnemyKindsRig rig([](game::SceneData& d) {
      for (EnemyName k : {EnemyName::SpiderCreep2, EnemyName::BatCreep}) {
        game::EnemyKindSceneValues& v = testsupport::KindValues(d, k);
        v.delayAttackTime = 1.0f;
        v.attackDurrationTime = 3.0f;
        v.moveDurrationTime = 1.0f;
      }
    });
    game::BaseEnemy& e = rig.Spawn(kind, 2);
    std::vector<double> starts;
    e.skeleton->State().AddStartListener([&](engine::TrackEntry& entry) {
      if (entry.AnimationName() == e.AttackAnim()) {
        starts.push_back(rig.driver.Seconds());
      }
    });
    auto attacking = [&] { return static_cast<game::RangedEnemy&>(e).isAttacking; };
    // The second firing point: a whole stay, arrived at by a move of known length.
    ASSERT_TRUE(rig.driver.StepUntil(attacking, 20.0));
    ASSERT_TRUE(rig.driver.StepUntil([&] { return !attacking(); }, 5.0));
    ASSERT_TRUE(rig.driver.StepUntil(attacking, 5.0));
    const double arrived = rig.driver.Seconds();
    starts.clear();
    rig.driver.StepSeconds(3.0 + 1.0 - 0.1);  // up to just before the next point
    const double frame = rig.driver.FrameDelta();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0] - arrived, 0.0, frame + 1e-6);
    EXPECT_NEAR(starts[1] - starts[0], 1.0 + 0.533, frame + 1e-6);
  }
}

TEST(EnemyKindsRanged, TheGroundKindNeverStandsAboveItsHighestPoint) {
  constexpr float kHighest = -1.0f;
  EnemyKindsRig rig([](game::SceneData& d) {
    game::EnemyKindSceneValues& v = testsupport::KindValues(d, EnemyName::SpiderCreep2);
    v.posHighest = kHighest;
    v.moveRange = 0.0f;
  });
  auto& e = rig.Spawn<game::RangedGroundEnemy>(2, 0);
  for (int index : {0, 1, 2, 3, 4, 5, 6, 8, 10}) {
    const game::EnemySpawner& spawner = game::EnemySpawner::Instance();
    const engine::Vector3 d = game::DirectionOrZero(rig.TrainPos(), spawner.SpawnPosition(index));
    const engine::Vector3 free = rig.AttackPoint().TransformPoint(d * e.attackRange);
    const engine::Vector3 p = e.TargetMove(index);
    EXPECT_FLOAT_EQ(p.x, free.x) << index;
    EXPECT_FLOAT_EQ(p.y, std::min(free.y, kHighest)) << index;
    EXPECT_EQ(p.z, 0.0f) << index;
  }
  // The first firing point of spawn point 0 lies above: it walks to the lowered one.
  const std::vector<engine::Vector3> stays = StayPoints(rig, e, 1, 20.0);
  ASSERT_EQ(stays.size(), 1u);
  EXPECT_FLOAT_EQ(stays[0].y, kHighest);
}

TEST(EnemyKindsRanged, AShotLeavesTheMuzzleAimedAtTheTrainWithTheEnemysDamage) {
  struct Case {
    int kind;
    SingleSoundFx sound;
  };
  for (const Case c : {Case{2, SingleSoundFx::SpiderCreep2Attack}, Case{3, SingleSoundFx::BatCreepAttack}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    EnemyKindsRig rig;
    game::BaseEnemy& e = rig.Spawn(c.kind, 3, 1.5f, 1.0f);
    ASSERT_TRUE(rig.driver.StepUntil([&] { return !rig.LiveBullets().empty(); }, 20.0));
    const std::vector<game::BaseBullet*> shots = rig.LiveBullets();
    ASSERT_EQ(shots.size(), 1u);
    const game::BaseBullet& shot = *shots.front();
    const engine::Transform* muzzle = static_cast<game::RangedEnemy&>(e).spawnBulletPos;
    EXPECT_LT(engine::Vector3::Distance(shot.GetTransform().Position(), muzzle->Position()), 1e-4f);
    const float aim = engine::NormalizeAngle(game::AimAngleDegrees(e.GetTransform().Position(), rig.TrainPos()));
    EXPECT_NEAR(shot.GetTransform().EulerAngles().z, aim, 1e-2f);
    EXPECT_EQ(shot.damage, e.currentDamage);
    EXPECT_EQ(e.currentDamage, game::RoundHalfEven(e.BaseDamage * 1.5));
    EXPECT_EQ(shot.critPercent, 0.0f);
    EXPECT_EQ(shot.damageCritPercent, 1.0f);
    EXPECT_EQ(rig.Plays(c.sound), 1);
    // The pool of the kind's projectile was used, and only that one.
    const int index = c.kind == 2 ? static_cast<int>(game::EnemyBulletFx::SpiderCreep2)
                                  : static_cast<int>(game::EnemyBulletFx::BatCreep);
    EXPECT_EQ(rig.bullets->poolingDicts.size(), 1u);
    EXPECT_EQ(rig.bullets->poolingDicts.count(index), 1u);
  }
}

TEST(EnemyKindsRanged, TheGroundKindShootsOverItsWalkWhileTheTrainRollsAndStandsWhenItStops) {
  // Rolling: the shot plays on track 1 over the walk, then blends out.
  {
    EnemyKindsRig rig;
    auto& e = rig.Spawn<game::RangedGroundEnemy>(2, 2);
    ASSERT_TRUE(rig.driver.StepUntil([&] { return e.isAttacking; }, 20.0));
    EXPECT_EQ(e.skeleton->CurrentAnimationName(1), e.AttackAnim());
    EXPECT_EQ(e.skeleton->CurrentAnimationName(0), e.moveAnim);
    EXPECT_TRUE(e.isMovingFollowTrain);
    rig.driver.StepSeconds(e.skeleton->GetSkeletonData()->Duration(e.AttackAnim()) + 0.3);
    EXPECT_EQ(e.skeleton->CurrentAnimationName(1), "");
    // The train comes to rest before a gate: it stops walking along.
    game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::TrainStopMove);
    EXPECT_EQ(e.skeleton->CurrentAnimationName(0), e.idleAnim);
  }
  // Standing before a gate: the standing attack on track 0, then idle.
  {
    EnemyKindsRig rig;
    rig.refs.levelManager->isTrainMovedToBeforeGate = true;
    auto& e = rig.Spawn<game::RangedGroundEnemy>(2, 2);
    ASSERT_TRUE(rig.driver.StepUntil([&] { return e.isAttacking; }, 20.0));
    EXPECT_EQ(e.skeleton->CurrentAnimationName(0), e.attack2Anim);
    EXPECT_EQ(e.skeleton->CurrentAnimationName(1), "");
    EXPECT_FALSE(e.isMovingFollowTrain);
    const int shots = rig.Plays(SingleSoundFx::SpiderCreep2Attack);
    rig.driver.StepSeconds(e.skeleton->GetSkeletonData()->Duration(e.attack2Anim) + 0.05);
    EXPECT_EQ(rig.Plays(SingleSoundFx::SpiderCreep2Attack), shots + 1);
    EXPECT_EQ(e.skeleton->CurrentAnimationName(0), e.idleAnim);
  }
}

}  // namespace
