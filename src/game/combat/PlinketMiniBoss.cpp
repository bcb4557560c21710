#include "game/combat/PlinketMiniBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/PlinketBoss.h"

namespace game {

void PlinketMiniBoss::SetClassValues(const BossPrefabValues& values) {
  SetStrikeValues(values);
  minMaxStartAttack2Time = values.minMaxStartAttack2Time;
  minMaxStartAttack3Time = values.minMaxStartAttack3Time;
  minMaxAttackContiniosTime = values.minMaxAttackContiniosTime;
  speedMove = values.speedMove;
  expSeedType = values.expSeedType;
  expSeedCount = values.expSeedCount;
  offsetDamageY = values.offsetDamageY;
}

void PlinketMiniBoss::SetDataAsset(std::shared_ptr<const engine::SkeletonData> skeletonData) {
  if (skeleton == nullptr) {
    return;
  }
  skeleton->SetSkeletonData(std::move(skeletonData));
  skeleton->Initialize();
  skeleton->State().ClearTracks();
}

void PlinketMiniBoss::StartMove() {
  if (IsDeath()) {
    return;
  }
  BaseBoss::StartMove();
  WalkTo(startX, speedMove, true, [this] { CheckToAttack(); });
}

void PlinketMiniBoss::ContinueAttack() {
  if (IsDeath()) {
    return;
  }
  SetAnim(moveAnim, true);
  if (waveAttack == 0) {
    StartMove();
  } else {
    // The script goes on from the step it was on: the step it had started
    // was cut off by the loss, so it is taken again.
    waveAttack -= 1;
    CheckToAttack();
  }
}

void PlinketMiniBoss::CheckToAttack() {
  if (!IsReadyToDecide()) {
    return;
  }
  engine::Random& random = GetScene().GetRandom();
  switch (waveAttack) {
    case 0: Attack(1, delayTimeStartAttack, true); break;
    case 1: Attack(2, minMaxStartAttack2Time.GetRandom(random), true); break;
    case 2: ContinuousAttack(minMaxStartAttack3Time.GetRandom(random)); break;
    default: break;
  }
  waveAttack += 1;
}

void PlinketMiniBoss::ContinuousAttack(float delay) {
  After(delay, [this] {
    if (IsDeath()) {
      return;
    }
    SetAnim(moveAnim, true);
    WalkTo(positionAttack2X, speedMove, true, [this] { StrikeAgain(); });
  });
}

void PlinketMiniBoss::StrikeAgain() {
  if (IsDeath() || IsTrainDown()) {
    return;
  }
  // Attack 1, then attack 2 queued after it; the wait follows attack 2's end.
  Strike(attack1Anim, nullptr);
  engine::TrackEntry* second = AddAnim(kStrikeTrack, attack2Anim, false);
  auto next = [this] {
    if (IsDeath()) {
      return;
    }
    ClearTrack(kStrikeTrack);
    After(minMaxAttackContiniosTime.GetRandom(GetScene().GetRandom()), [this] { StrikeAgain(); });
  };
  if (second != nullptr) {
    second->onComplete = [next](engine::TrackEntry&) mutable { next(); };
  } else {
    next();
  }
}

void PlinketMiniBoss::Death() {
  // At the end of its slide it hides (it is destroyed with its Plinket) and tells it.
  DieAndSlide([this] {
    Object().SetActive(false);
    if (owner != nullptr) {
      owner->OnMiniDeath(*this);
    }
  });
}

}  // namespace game
