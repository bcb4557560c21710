// The melee kinds in the level scene: where they head for by spawn point,
// the biting spider's cycle and its answer to the train stopping before a
// gate, and the walking bomb's blast.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "game/combat/EnemyKinds.h"
#include "game/combat/MeleeGroundEnemy.h"
#include "game/combat/Melee_Marrowick.h"
#include "game/flow/GameManager.h"
#include "game/train/ExpsPooling.h"
#include "game/combat/EnemyKindsRig.h"

namespace {

using game::EnemyName;
using game::SingleSoundFx;
using testsupport::EnemyKindsRig;

// Both ends count as inside, and the 1e-5 slack keeps an offset that sits exactly on a limit from
// failing through float rounding.
bool Within(float v, const engine::Vector2& range) { return v >= range.x - 1e-5f && v <= range.y + 1e-5f; }

// Each case gets its own rig, so no enemy or offset carries over. The same split holds for both
// kinds: points 1, 2 and 3 must pick the train's own transform and the side ranges, points 4, 6
// and 7 the attack point and the trail ranges.
TEST(EnemyKindsMelee, SidePointsAttackAroundTheTrainAndTrailPointsAroundItsAttackPoint) {
  struct Case {
    int kind;
    int spawnIndex;
    bool isSide;
  };
  const Case cases[] = {{1, 3, true}, {1, 4, false}, {1, 1, true}, {1, 7, false},
                        {5, 3, true}, {5, 4, false}, {5, 2, true}, {5, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " at " + std::to_string(c.spawnIndex));
    EnemyKindsRig rig;
    rig.DisableTrainColliders();
    game::BaseEnemy& e = rig.Spawn(c.kind, c.spawnIndex);
    // Read before the first step, because the lean is checked against the angle from the spawn
    // point, not from where the enemy has walked to after 0.1 seconds.
    const engine::Vector3 spawn = e.GetTransform().Position();
    rig.driver.StepSeconds(0.1);
    const game::EnemyKindSceneValues& v = rig.data.FindEnemy(c.kind)->kindValues;
    if (c.isSide) {
      EXPECT_EQ(e.attackTrain, &rig.refs.train->GetTransform());
      EXPECT_TRUE(Within(e.offsetTrain.x, v.minMaxXOffsetSide)) << e.offsetTrain.x;
      EXPECT_TRUE(Within(e.offsetTrain.y, v.minMaxYOffsetSide)) << e.offsetTrain.y;
    } else {
      EXPECT_EQ(e.attackTrain, &rig.AttackPoint());
      EXPECT_TRUE(Within(e.offsetTrain.x, v.minMaxXOffsetTrail)) << e.offsetTrain.x;
      EXPECT_TRUE(Within(e.offsetTrain.y, v.minMaxYOffsetTrail)) << e.offsetTrain.y;
    }
    EXPECT_EQ(e.offsetTrain.z, 0.0f);
    const engine::Vector3 target = e.attackTrain->Position() + e.offsetTrain;
    // The body leans toward the target by the aim angle over 2.5.
    const float aim = game::AimAngleDegrees(spawn, target);
    // An aim of 50 degrees must show as a lean of 20.
    EXPECT_NEAR(e.skeleton->GetTransform().LocalEulerAngles().z, aim / 2.5f, 1e-3f);
    // And it gets there (the train's body is off here, so the bomb does not go off).
    ASSERT_TRUE(rig.driver.StepUntil(
        [&] { return engine::Vector3::Distance(e.GetTransform().Position(), target) < 1e-4f; }, 20.0));
  }
}

// The spider's bite cycle with a fixed step back, watched frame by frame.
TEST(EnemyKindsMelee, TheSpiderChargesBitesStepsBackCreepsWaitsAndChargesAgain) {
  constexpr float kBack = 1.5f;
  constexpr float kDelay = 2.0f;
  EnemyKindsRig rig([](game::SceneData& d) {
    // Equal minimum and maximum pin the step back at 1.5. The creep stays a range, from 1.0 up to
    // 100% of the step back, so 1.0 to 1.5, which is why the resting place is later checked
    // against two bounds.
    game::EnemyKindSceneValues& v = testsupport::KindValues(d, EnemyName::SpiderCreep1);
    v.minBackwardX = kBack;
    v.maxBackwardX = kBack;
    v.minForwardX = 1.0f;
    v.maxPercentForwardX = 1.0f;
    v.delayToAttack = kDelay;
  });
  auto& e = rig.Spawn<game::MeleeGroundEnemy>(1, 2);
  const float speed = e.speedMove;
  rig.driver.StepSeconds(0.1);
  // Taken once and kept, so every later charge has to come back to this same point.
  const engine::Vector3 target = game::MeleeTargetPoint(e);
  auto x = [&] { return e.GetTransform().Position().x; };
  auto at = [&](const engine::Vector3& p) { return engine::Vector3::Distance(e.GetTransform().Position(), p) < 1e-4f; };

  // Charge, then the single-play attack.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return at(target); }, 10.0));
  rig.driver.Step();
  EXPECT_EQ(e.skeleton->CurrentAnimationName(), e.AttackAnim());
  // The wait below ends on the frame the train loses health, so exactly one bite, one sound and
  // one live effect are expected there.
  const int hp = rig.TrainHp();
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.TrainHp() < hp; }, 1.0));
  EXPECT_EQ(hp - rig.TrainHp(), e.currentDamage);
  EXPECT_EQ(rig.Plays(SingleSoundFx::SpiderCreepAttackTrain), 1);
  ASSERT_EQ(rig.LiveMeleeFx().size(), 1u);
  EXPECT_EQ(rig.LiveMeleeFx().front()->GetTransform().Position(), e.footTransform->Position());

  // Step back by exactly kBack along x, at the walking speed, slowed to 0.7.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return x() < target.x - 1e-3f; }, 1.0));
  rig.driver.StepSeconds(0.15);
  EXPECT_NEAR(e.skeleton->timeScale, game::MeleeGroundEnemy::kBackOffAnimSpeed, 1e-5f);
  // The limit is the time the whole step back takes at walking speed plus 0.1 seconds, so a
  // retreat clearly slower than a walk times out. At a speed of 3 that is 0.5 + 0.1 seconds.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return x() <= target.x - kBack + 1e-4f; }, kBack / speed + 0.1));
  EXPECT_NEAR(e.GetTransform().Position().y, target.y, 1e-5f);

  // Creep forward at a fifth of the speed.
  rig.driver.Step(2);
  // Measured two frames after the turn, so the end of the step back does not count. The creep
  // covers at least 1.0, so it outlasts the one-second sample only while a fifth of the speed
  // stays below that; a much faster spider would need a shorter sample.
  const float creepStart = x();
  rig.driver.StepSeconds(1.0);
  EXPECT_NEAR(x() - creepStart, speed * 0.2f, 0.02f);
  // NaN equals nothing, itself included, so the first poll can't report the body as still. The
  // wait ends once two polls in a row read the same x.
  float last = std::nanf("");
  ASSERT_TRUE(rig.driver.StepUntil(
      [&] {
        const bool still = x() == last;
        last = x();
        return still;
      },
      10.0));
  const float rest = x();
  EXPECT_GE(rest - (target.x - kBack), 1.0f - 1e-3f);
  EXPECT_LE(rest - (target.x - kBack), kBack + 1e-3f);
  rig.driver.StepSeconds(0.15);
  EXPECT_NEAR(e.skeleton->timeScale, 1.0f, 1e-5f);

  // Wait, then charge and bite again.
  rig.driver.StepSeconds(kDelay - 0.3);
  // About 0.15 + 1.7 = 1.85 of the 2 seconds of delay have passed, so the spider must still be
  // resting. The next limit of 1 second covers the rest of the delay and a charge of at most 1.5 -
  // 1.0 = 0.5.
  EXPECT_EQ(x(), rest);
  EXPECT_EQ(rig.TrainHp(), hp - e.currentDamage);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return at(target); }, 1.0));
  ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.TrainHp() < hp - e.currentDamage; }, 1.0));
  EXPECT_EQ(rig.Plays(SingleSoundFx::SpiderCreepAttackTrain), 2);
}

TEST(EnemyKindsMelee, ATrainStoppedBeforeAGateEndsTheCycleInTheLoopingBiteInPlace) {
  enum class When { BeforeSpawn, WhileSteppingBack, WhileWaiting };
  for (When when : {When::BeforeSpawn, When::WhileSteppingBack, When::WhileWaiting}) {
    SCOPED_TRACE(static_cast<int>(when));
    // A step back of 2 and a creep of 1: the wait stands 1 short of the target.
    EnemyKindsRig rig([](game::SceneData& d) {
      // Half of the step back of 2 is 1, the same as the minimum creep, so the range closes to a
      // single value and the resting place is known.
      game::EnemyKindSceneValues& v = testsupport::KindValues(d, EnemyName::SpiderCreep1);
      v.minBackwardX = 2.0f;
      v.maxBackwardX = 2.0f;
      v.minForwardX = 1.0f;
      v.maxPercentForwardX = 0.5f;
    });
    game::LevelManager& level = *rig.refs.levelManager;
    // The flag is set before the event goes out, so a listener that reads it while handling the
    // event already finds the train at the gate.
    auto stopBeforeGate = [&] {
      level.isTrainMovedToBeforeGate = true;
      game::GameEventBus::Instance().PostEvent(nullptr, game::EventID::TrainStopMove);
    };
    // No event is posted in this case: the spider has to notice the stop from the flag alone.
    if (when == When::BeforeSpawn) {
      level.isTrainMovedToBeforeGate = true;
    }
    auto& e = rig.Spawn<game::MeleeGroundEnemy>(1, 2);
    rig.driver.StepSeconds(0.1);
    const engine::Vector3 target = game::MeleeTargetPoint(e);
    if (when != When::BeforeSpawn) {
      const int hp = rig.TrainHp();
      // The first bite serves as the common starting mark; 0.6 seconds after it the spider is
      // expected to be away from the target, stepping back.
      ASSERT_TRUE(rig.driver.StepUntil([&] { return rig.TrainHp() < hp; }, 10.0));
      rig.driver.StepSeconds(when == When::WhileSteppingBack ? 0.6 : 0.0);
      if (when == When::WhileWaiting) {
        // The wait is the only time the cycle's sequence stands with the body at rest.
        float last = std::nanf("");
        ASSERT_TRUE(rig.driver.StepUntil(
            [&] {
              const float now = e.GetTransform().Position().x;
              // The body is also still while it bites at the target. Asking for more than 0.5
              // short of it rules that out, while the wait, 1 short, passes.
              const bool still = now == last && now < target.x - 0.5f;
              last = now;
              return still;
            },
            10.0));
      }
      // Makes sure the spider is really away from the target, so that reaching it below proves a
      // return and not that it never left.
      ASSERT_GT(engine::Vector3::Distance(e.GetTransform().Position(), target), 0.1f);
      stopBeforeGate();
    }
    ASSERT_TRUE(rig.driver.StepUntil(
        [&] { return engine::Vector3::Distance(e.GetTransform().Position(), target) < 1e-4f; }, 5.0));
    rig.driver.Step();
    EXPECT_EQ(e.skeleton->CurrentAnimationName(), e.attackNotMoveAnim);
    // It stays and bites once per loop of the in-place attack.
    const int hp = rig.TrainHp();
    const int bites = rig.Plays(SingleSoundFx::SpiderCreepAttackTrain);
    // Clip length over time scale gives the loop in driver seconds: a 1 second clip at scale 0.5
    // takes 2. Three whole loops hold three bites wherever in the loop the count begins, and the
    // extra 0.01 absorbs rounding.
    const float loop = e.skeleton->GetSkeletonData()->Duration(e.attackNotMoveAnim) / e.skeleton->timeScale;
    rig.driver.StepSeconds(3.0 * loop + 0.01);
    EXPECT_EQ(rig.Plays(SingleSoundFx::SpiderCreepAttackTrain) - bites, 3);
    EXPECT_EQ(hp - rig.TrainHp(), 3 * e.currentDamage);
    EXPECT_LT(engine::Vector3::Distance(e.GetTransform().Position(), target), 1e-4f);
    EXPECT_EQ(e.skeleton->CurrentAnimationName(), e.attackNotMoveAnim);
    EXPECT_FALSE(rig.scene.Tweens().IsActive(e.MoveToTargetId()));
  }
}

// Touching the train's collider sets the bomb off, so the rig must have one. The checks then cover
// both sides of the blast: the usual death rewards and pool removal, and the damage, effect and
// sounds.
TEST(EnemyKindsMelee, TheWalkingBombDiesInItsBlastLikeAShotDownEnemyAndHitsTheTrainHard) {
  EnemyKindsRig rig;
  rig.EnsureTrainCollider();
  auto& bomb = rig.Spawn<game::Melee_Marrowick>(5, 2);
  const game::EnemyTemplateSceneData& t = *rig.data.FindEnemy(5);
  // Coins are compared as a difference, so the check does not depend on the counter starting at
  // zero.
  const int coinsBefore = rig.refs.gameManager->coinLostInLevel;
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !bomb.Object().ActiveSelf(); }, 20.0));
  // Read before the next step, at the moment of the blast, because the effect's position is
  // compared with it further down.
  const engine::Vector3 head = bomb.headTrainsform->Position();
  rig.driver.Step();  // the seeds land on the next frame's update at the latest

  EXPECT_EQ(rig.deaths, 1);
  EXPECT_TRUE(bomb.isDeath);
  EXPECT_LE(bomb.currentHp, 0);
  EXPECT_EQ(rig.refs.expsPooling->ActiveSeedCount(), t.expSeedCount);
  EXPECT_EQ(rig.refs.gameManager->coinLostInLevel - coinsBefore, t.coinReward);
  EXPECT_TRUE(rig.refs.enemyPooling->enemies.empty());
  // Measured from full health, so a second hit from the same blast would fail here.
  EXPECT_EQ(rig.TrainHp(), EnemyKindsRig::kTrainHp - bomb.currentDamage);
  // The heavy-hit form of the train's damage: the break effect shows.
  EXPECT_TRUE(rig.refs.train->bossBreakFx->Object().ActiveSelf());
  EXPECT_EQ(rig.Plays(SingleSoundFx::MarrowickExplosion), 1);
  EXPECT_EQ(rig.Plays(SingleSoundFx::MarrowickDeath), 1);
  EXPECT_EQ(rig.Plays(SingleSoundFx::MarrowickSpawn), 1);
  EXPECT_GT(rig.Plays(SingleSoundFx::MarrowickFootR), 0);
  EXPECT_GT(rig.Plays(SingleSoundFx::MarrowickFootL), 0);
  ASSERT_EQ(rig.LiveMeleeFx().size(), 1u);
  EXPECT_EQ(rig.LiveMeleeFx().front()->GetTransform().Position(), head);

  // A further second shows that the blast does not repeat and the death is not counted twice.
  rig.driver.StepSeconds(1.0);
  EXPECT_EQ(rig.deaths, 1);
  EXPECT_EQ(rig.Plays(SingleSoundFx::MarrowickExplosion), 1);
}

// With the train's colliders off the bomb can walk all the way to its target, so its pace, its
// heading and its stop can each be checked.
TEST(EnemyKindsMelee, TheWalkingBombStepsStraightAtItsTargetAtItsSpeed) {
  EnemyKindsRig rig;
  rig.DisableTrainColliders();
  auto& bomb = rig.Spawn<game::Melee_Marrowick>(5, 4);
  rig.driver.StepSeconds(0.1);
  const engine::Vector3 target = game::MeleeTargetPoint(bomb);
  const engine::Vector3 from = bomb.GetTransform().Position();
  rig.driver.StepSeconds(1.0);
  const engine::Vector3 now = bomb.GetTransform().Position();
  EXPECT_NEAR(engine::Vector3::Distance(from, now), bomb.speedMove * 1.0f, 0.03f);
  // On the straight line from where it was to the target.
  const engine::Vector3 along = (target - from).Normalized();
  const engine::Vector3 moved = (now - from).Normalized();
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; 1e-4
  // below 1 allows a deviation of about 0.8 degrees.
  EXPECT_NEAR(engine::Vector3::Dot(along, moved), 1.0f, 1e-4f);
  // Compared without tolerance: the last step must land on the target itself, and the half second
  // after it must bring no overshoot or drift.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return bomb.GetTransform().Position() == target; }, 20.0));
  rig.driver.StepSeconds(0.5);
  EXPECT_EQ(bomb.GetTransform().Position(), target);
}

}  // namespace
