/*
 * Chooses between fighting on, a limited run of last attacks and running away, from the train's
 * health and the isTrainRemained50PercentHp flag. The flag is set on reaching the start and picks
 * the branch taken below the threshold later. Once isLeaving_ is set it is not cleared here, so
 * the departure is final.
 */
#include "game/combat/VorrlokBoss.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"

namespace game {

void VorrlokBoss::SetClassValues(const BossPrefabValues& values) {
  StrikeLeapBoss::SetClassValues(values);
  returnHpPercent = values.returnHpPercent;
}

void VorrlokBoss::ContinueAttack() {
  if (isLeaving_) {
    return;  // it is on its way out; a revival does not call it back
  }
  StrikeLeapBoss::ContinueAttack();
}

void VorrlokBoss::OnReachedStart() {
  if (TrainPercentHp() >= returnHpPercent) {
    isTrainRemained50PercentHp = false;
    CheckToAttack();
  } else {
    isTrainRemained50PercentHp = true;
    LastAttackToLeave();
  }
}

void VorrlokBoss::DecideBelowLower() {
  if (isTrainRemained50PercentHp) {
    LastAttackToLeave();
  } else {
    Leave();
  }
}

void VorrlokBoss::LastAttackToLeave() {
  isTrainRemained50PercentHp = true;
  // Tested before each attack: a waveAttack of 4 still strikes, 5 leaves.
  if (waveAttack >= kLastAttacks) {
    Leave();
    return;
  }
  AlternateAttack(delayTimeAttack50);
}

void VorrlokBoss::Leave() {
  if (IsDeath() || isLeaving_) {
    return;
  }
  isLeaving_ = true;
  engine::Transform& t = GetTransform();
  const engine::Vector3 scale = t.LocalScale();
  t.SetLocalScale({-scale.x, scale.y, 1.0f});
  StopEverything();
  SetAnim(moveAnim, true);
  WalkTo(kDeathSlideX, speedMove * kLeaveSpeedFactor, false, [this] {
    // The lines below still use this object, so they rely on Destroy being deferred.
    GetScene().Destroy(Object());
    if (LevelManager* level = LevelManager::InstanceIfAny()) {
      level->BossLeft(*this);
    }
    ReportGone();
  });
}

}  // namespace game
