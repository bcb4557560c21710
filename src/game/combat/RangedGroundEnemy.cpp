/*
 * Adapts the shared cycle to a walker that reacts to the train stopping. PlayAttack picks the
 * standing or the walking attack each time it is called, and isMovingFollowTrain records that the
 * walk loop is playing during a stay, which OnTrainStopMove uses to switch to idle. MoveOn clears
 * that flag for the walk between points.
 */
#include "game/combat/RangedGroundEnemy.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyKinds.h"

namespace game {

void RangedGroundEnemy::OnEnable() {
  RangedEnemy::OnEnable();
  isAttacking = false;
  isMovingFollowTrain = false;
  GameEventBus& bus = GameEventBus::Instance();
  bus.RemoveListener(this, EventID::TrainStopMove, trainStopMoveListener_);
  trainStopMoveListener_ =
      bus.RegisterListener(this, EventID::TrainStopMove, [this](const void* /*param*/) { OnTrainStopMove(); });
}

void RangedGroundEnemy::OnDisable() {
  RangedEnemy::OnDisable();
  // A shot half played over the walk would otherwise fire on the next life.
  if (skeleton != nullptr) {
    skeleton->State().ClearTrack(1);
  }
  GameEventBus::Instance().RemoveListener(this, EventID::TrainStopMove, trainStopMoveListener_);
}

engine::Vector3 RangedGroundEnemy::TargetMove(int index) {
  const engine::Vector3 p = RangedFiringPoint(index, attackRange, moveRange, GetScene().GetRandom());
  // With posHighest 1, a y of 2.5 is lowered to 1 and a y of -0.5 is kept.
  return {p.x, std::min(p.y, posHighest), 0.0f};
}

void RangedGroundEnemy::PlayAttack() {
  if (IsTrainBeforeGate()) {
    SetAnim(attack2Anim, false);
    AddAnim(idleAnim, true);
    return;
  }
  engine::TrackEntry* shot = SetAnim(1, AttackAnim(), false);
  if (shot != nullptr) {
    // An empty animation mixed in over 0.2 s lets the walk show through again smoothly; otherwise
    // the finished shot would keep its hold on track 1.
    shot->onComplete = [this](engine::TrackEntry& /*entry*/) {
      if (skeleton != nullptr) {
        skeleton->State().SetEmptyAnimation(1, kShotBlendOut);
      }
    };
  }
  AddAnim(moveAnim, true);
  isMovingFollowTrain = true;
}

void RangedGroundEnemy::MoveOn() {
  SetAnim(moveAnim, true);
  isMovingFollowTrain = false;
  MoveToNextPoint().SetEase(engine::Ease::Linear);
}

void RangedGroundEnemy::OnTrainStopMove() {
  // An enemy on its way between points keeps its walk animation, since it really is moving.
  if (isMovingFollowTrain) {
    SetAnim(idleAnim, true);
  }
}

void RangedGroundEnemy::PlaySoundAttack() { PlaySound(SingleSoundFx::SpiderCreep2Attack); }

void RangedGroundEnemy::PlaySoundHit() { PlaySound(SingleSoundFx::SpiderCreep2TakeDamage); }

void RangedGroundEnemy::PlaySoundDeath() { PlaySound(SingleSoundFx::SpiderCreep2Death); }

}  // namespace game
