/*
 * Drives a shooting enemy round its circuit through tween callbacks: a walk's end starts a stay,
 * and the stay's end starts the next walk. During the stay a second timer chain only restarts the
 * attack animation; the bullet is spawned by that animation's event. spawnIndex links the steps,
 * as the stay advances it before the walk reads it.
 */
#include "game/combat/RangedEnemy.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/EnemyKinds.h"
#include "game/train/TrainController.h"
#include "game/util/ObjectPooling.h"

namespace game {

void RangedEnemy::OnCreate() {
  BaseEnemy::OnCreate();
  moveId_ = std::to_string(Object().GetInstanceID());
  attackLoopId_ = moveId_ + "AttackLoop";
}

void RangedEnemy::OnStart() {
  if (skeleton != nullptr) {
    skeleton->State().AddEventListener(
        [this](engine::TrackEntry& /*entry*/, const engine::EventData& event) { OnAnimationEvent(event); });
  }
}

void RangedEnemy::OnDisable() {
  BaseEnemy::OnDisable();
  engine::TweenManager& tweens = GetScene().Tweens();
  // Both timers call back into this enemy, so one left running would move it or make it attack
  // while disabled.
  tweens.Kill(moveId_);
  tweens.Kill(attackLoopId_);
  isAttacking = false;
}

void RangedEnemy::StartMove(int spawnIndex_, ScaleRate damageRate, ScaleRate hpRate) {
  BaseEnemy::StartMove(spawnIndex_, damageRate, hpRate);
  GetScene()
      .Tweens()
      .Move(GetTransform(), TargetMove(spawnIndex), speedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(moveId_)
      .OnComplete([this] { OnArriveFirst(); });
}

void RangedEnemy::OnArriveFirst() {
  // Only the lookup of the next point sees the lowered index: 5 goes on as 4, though the walk
  // ended at point 5.
  if (spawnIndex % 2 != 0) {
    spawnIndex -= 1;
  }
  StayAndFire();
}

void RangedEnemy::StayAndFire() {
  // Must come before FireOnce, which queues a further attack only while this is true.
  isAttacking = true;
  FireOnce();
  spawnIndex = NextHourPos(hourPosLoop, spawnIndex);
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(attackDurrationTime)
      .AppendCallback([this] {
        // Without this a pending timer would play the attack during the walk.
        GetScene().Tweens().Kill(attackLoopId_);
        isAttacking = false;
        SetAnim(moveAnim, true);
        MoveOn();
      })
      .SetId(moveId_);
}

// With the default values, attacks start at 0 and 1.533 s; the one due at 3.066 s is cut off by
// the stay's end at 3 s.
void RangedEnemy::FireOnce() {
  PlayAttack();
  if (isAttacking) {
    GetScene()
        .Tweens()
        .CreateSequence()
        .AppendInterval(delayAttackTime + kAttackLoopExtra)
        .AppendCallback([this] { FireOnce(); })
        .SetId(attackLoopId_);
  }
}

void RangedEnemy::PlayAttack() {
  SetAnim(AttackAnim(), false);
  AddAnim(moveAnim, true);
}

void RangedEnemy::MoveOn() { MoveToNextPoint(); }

engine::Tween RangedEnemy::MoveToNextPoint() {
  return GetScene()
      .Tweens()
      .Move(GetTransform(), TargetMove(spawnIndex), moveDurrationTime)
      .SetId(moveId_)
      .OnComplete([this] { StayAndFire(); });
}

void RangedEnemy::OnAnimationEvent(const engine::EventData& event) {
  if (event.name == "Attack") {
    Shot();
  }
}

void RangedEnemy::Shot() {
  PlaySoundAttack();
  const TrainController* train = TrainController::InstanceIfAny();
  const engine::Vector3 from = GetTransform().Position();
  // With no train the target falls back to the enemy's own position, and the shot is still made.
  const engine::Vector3 to = train != nullptr ? train->GetTransform().Position() : from;
  const engine::Vector3 muzzle = spawnBulletPos != nullptr ? spawnBulletPos->Position() : from;
  if (EnemyBulletActivePooling* bullets = ObjectPooling::Instance().enemyBulletFxPooling) {
    bullets->Show(static_cast<int>(enemyBulletFx), muzzle, {0.0f, 0.0f, AimAngleDegrees(from, to)}, currentDamage,
                  0.0f, 1.0f);
  }
}

}  // namespace game
