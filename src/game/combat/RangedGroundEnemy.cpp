#include "game/combat/RangedGroundEnemy.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/EnemyKinds.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

bool IsTrainBeforeGate() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  return level != nullptr && level->isTrainMovedToBeforeGate;
}

}  // namespace

void RangedGroundEnemy::OnCreate() {
  BaseEnemy::OnCreate();
  moveId_ = std::to_string(Object().GetInstanceID());
  attackLoopId_ = moveId_ + "AttackLoop";
}

void RangedGroundEnemy::OnStart() {
  if (skeleton != nullptr) {
    skeleton->State().AddEventListener(
        [this](engine::TrackEntry& /*entry*/, const engine::EventData& event) { OnAnimationEvent(event); });
  }
}

void RangedGroundEnemy::OnEnable() {
  BaseEnemy::OnEnable();
  isAttacking = false;
  isMovingFollowTrain = false;
  GameEventBus& bus = GameEventBus::Instance();
  bus.RemoveListener(this, EventID::TrainStopMove, trainStopMoveListener_);
  trainStopMoveListener_ =
      bus.RegisterListener(this, EventID::TrainStopMove, [this](const void* /*param*/) { OnTrainStopMove(); });
}

void RangedGroundEnemy::OnDisable() {
  BaseEnemy::OnDisable();
  engine::TweenManager& tweens = GetScene().Tweens();
  tweens.Kill(moveId_);
  tweens.Kill(attackLoopId_);
  isAttacking = false;
  // A shot half played over the walk would otherwise fire on the next life.
  if (skeleton != nullptr) {
    skeleton->State().ClearTrack(1);
  }
  GameEventBus::Instance().RemoveListener(this, EventID::TrainStopMove, trainStopMoveListener_);
}

void RangedGroundEnemy::StartMove(int spawnIndex_, float damageRate, float hpRate) {
  BaseEnemy::StartMove(spawnIndex_, damageRate, hpRate);
  GetScene()
      .Tweens()
      .Move(GetTransform(), TargetMove(spawnIndex), speedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(moveId_)
      .OnComplete([this] { OnArriveFirst(); });
}

engine::Vector3 RangedGroundEnemy::TargetMove(int index) {
  const engine::Vector3 p = RangedFiringPoint(index, attackRange, moveRange, GetScene().GetRandom());
  return {p.x, std::min(p.y, posHighest), 0.0f};
}

void RangedGroundEnemy::OnArriveFirst() {
  if (spawnIndex % 2 != 0) {
    spawnIndex -= 1;
  }
  StayAndFire();
}

void RangedGroundEnemy::StayAndFire() {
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

void RangedGroundEnemy::FireOnce() {
  if (IsTrainBeforeGate()) {
    SetAnim(attack2Anim, false);
    AddAnim(idleAnim, true);
  } else {
    engine::TrackEntry* shot = SetAnim(1, AttackAnim(), false);
    if (shot != nullptr) {
      shot->onComplete = [this](engine::TrackEntry& /*entry*/) {
        if (skeleton != nullptr) {
          skeleton->State().SetEmptyAnimation(1, kShotBlendOut);
        }
      };
    }
    AddAnim(moveAnim, true);
    isMovingFollowTrain = true;
  }
  if (isAttacking) {
    GetScene()
        .Tweens()
        .CreateSequence()
        .AppendInterval(delayAttackTime + kAttackLoopExtra)
        .AppendCallback([this] { FireOnce(); })
        .SetId(attackLoopId_);
  }
}

void RangedGroundEnemy::MoveOn() {
  SetAnim(moveAnim, true);
  isMovingFollowTrain = false;
  GetScene()
      .Tweens()
      .Move(GetTransform(), TargetMove(spawnIndex), moveDurrationTime)
      .SetEase(engine::Ease::Linear)
      .SetId(moveId_)
      .OnComplete([this] { StayAndFire(); });
}

void RangedGroundEnemy::OnAnimationEvent(const engine::EventData& event) {
  if (event.name == "Attack") {
    Shot();
  }
}

void RangedGroundEnemy::Shot() {
  PlaySound(SingleSoundFx::SpiderCreep2Attack);
  const TrainController* train = TrainController::InstanceIfAny();
  const engine::Vector3 from = GetTransform().Position();
  const engine::Vector3 to = train != nullptr ? train->GetTransform().Position() : from;
  const engine::Vector3 muzzle = spawnBulletPos != nullptr ? spawnBulletPos->Position() : from;
  if (EnemyBulletActivePooling* bullets = ObjectPooling::Instance().enemyBulletFxPooling) {
    bullets->Show(static_cast<int>(enemyBulletFx), muzzle, {0.0f, 0.0f, AimAngleDegrees(from, to)}, currentDamage,
                  0.0f, 1.0f);
  }
}

void RangedGroundEnemy::OnTrainStopMove() {
  if (isMovingFollowTrain) {
    SetAnim(idleAnim, true);
  }
}

void RangedGroundEnemy::PlaySoundHit() { PlaySound(SingleSoundFx::SpiderCreep2TakeDamage); }

void RangedGroundEnemy::PlaySoundDeath() { PlaySound(SingleSoundFx::SpiderCreep2Death); }

}  // namespace game
