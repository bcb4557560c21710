#include "game/combat/RangedFlyEnemy.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/EnemyKinds.h"
#include "game/level/EnemySpawner.h"
#include "game/train/TrainController.h"
#include "game/util/ObjectPooling.h"

namespace game {

void RangedFlyEnemy::OnCreate() {
  BaseEnemy::OnCreate();
  moveId_ = std::to_string(Object().GetInstanceID());
  attackLoopId_ = moveId_ + "AttackLoop";
}

void RangedFlyEnemy::OnStart() {
  if (skeleton != nullptr) {
    skeleton->State().AddEventListener(
        [this](engine::TrackEntry& /*entry*/, const engine::EventData& event) { OnAnimationEvent(event); });
  }
}

void RangedFlyEnemy::OnDisable() {
  BaseEnemy::OnDisable();
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(moveId_);
  tweens.Kill(attackLoopId_);
  isAttacking = false;
  // A hidden body hears no exit from the gate; it comes back outside it.
  if (mesh != nullptr && mesh->SortingLayerName() == kGateLayer) {
    mesh->SetSortingLayerName(kPlayLayer);
  }
}

void RangedFlyEnemy::StartMove(int spawnIndex_, float damageRate, float hpRate) {
  BaseEnemy::StartMove(spawnIndex_, damageRate, hpRate);
  GetScene()
      .Tweens()
      .Move(GetTransform(), TargetMove(spawnIndex), speedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(moveId_)
      .OnComplete([this] { OnArriveFirst(); });
}

engine::Vector3 RangedFlyEnemy::TargetMove(int index) {
  const engine::Vector3 p = RangedFiringPoint(index, attackRange, moveRange, GetScene().GetRandom());
  const EnemySpawner* spawner = EnemySpawner::InstanceIfAny();
  return p * (spawner != nullptr ? spawner->PercentDir(index) : 1.0f);
}

void RangedFlyEnemy::OnArriveFirst() {
  if (spawnIndex % 2 != 0) {
    spawnIndex -= 1;
  }
  StayAndFire();
}

void RangedFlyEnemy::StayAndFire() {
  isAttacking = true;
  FireOnce();
  spawnIndex = NextHourPos(hourPosLoop, spawnIndex);
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(attackDurrationTime)
      .AppendCallback([this] {
        GetScene().Tweens().Kill(attackLoopId_);
        isAttacking = false;
        SetAnim(moveAnim, true);
        MoveOn();
      })
      .SetId(moveId_);
}

void RangedFlyEnemy::FireOnce() {
  SetAnim(AttackAnim(), false);
  AddAnim(moveAnim, true);
  if (isAttacking) {
    GetScene()
        .Tweens()
        .CreateSequence()
        .AppendInterval(delayAttackTime + kAttackLoopExtra)
        .AppendCallback([this] { FireOnce(); })
        .SetId(attackLoopId_);
  }
}

void RangedFlyEnemy::MoveOn() {
  GetScene()
      .Tweens()
      .Move(GetTransform(), TargetMove(spawnIndex), moveDurrationTime)
      .SetId(moveId_)
      .OnComplete([this] { StayAndFire(); });
}

void RangedFlyEnemy::OnAnimationEvent(const engine::EventData& event) {
  if (event.name == "Attack") {
    Shot();
  }
}

void RangedFlyEnemy::Shot() {
  PlaySound(SingleSoundFx::BatCreepAttack);
  const TrainController* train = TrainController::InstanceIfAny();
  const engine::Vector3 from = GetTransform().Position();
  const engine::Vector3 to = train != nullptr ? train->GetTransform().Position() : from;
  const engine::Vector3 muzzle = spawnBulletPos != nullptr ? spawnBulletPos->Position() : from;
  if (EnemyBulletActivePooling* bullets = ObjectPooling::Instance().enemyBulletFxPooling) {
    bullets->Show(static_cast<int>(enemyBulletFx), muzzle, {0.0f, 0.0f, AimAngleDegrees(from, to)}, currentDamage,
                  0.0f, 1.0f);
  }
}

void RangedFlyEnemy::TriggerEnter(engine::Collider2D& collider) {
  if (mesh != nullptr && collider.CompareTag("HeadGate")) {
    mesh->SetSortingLayerName(kGateLayer);
  }
}

void RangedFlyEnemy::TriggerExit(engine::Collider2D& collider) {
  if (mesh != nullptr && collider.CompareTag("HeadGate")) {
    mesh->SetSortingLayerName(kPlayLayer);
  }
}

void RangedFlyEnemy::PlaySoundHit() { PlaySound(SingleSoundFx::BatCreepTakeDamage); }

void RangedFlyEnemy::PlaySoundDeath() { PlaySound(SingleSoundFx::BatCreepDeath); }

}  // namespace game
