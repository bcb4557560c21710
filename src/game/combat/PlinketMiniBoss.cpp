#include "game/combat/PlinketMiniBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/PlinketBoss.h"
#include "game/train/TrainController.h"
#include "game/ui/HealBar.h"

namespace game {

void PlinketMiniBoss::SetClassValues(const BossPrefabValues& values) {
  attack1Anim = values.attack1Anim;
  attack2Anim = values.attack2Anim;
  startX = values.startX;
  positionAttack1X = values.positionAttack1X;
  positionAttack2X = values.positionAttack2X;
  delayTimeStartAttack = values.delayTimeStartAttack;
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
  if (IsDeath()) {
    return;
  }
  if (IsTrainDown()) {
    SetAnim(idleAnim, true);
    return;
  }
  engine::Random& random = GetScene().GetRandom();
  switch (waveAttack) {
    case 0: Attack(1, delayTimeStartAttack); break;
    case 1: Attack(2, minMaxStartAttack2Time.GetRandom(random)); break;
    case 2: ContinuousAttack(minMaxStartAttack3Time.GetRandom(random)); break;
    default: break;
  }
  waveAttack += 1;
}

void PlinketMiniBoss::Attack(int which, float delay) {
  After(delay, [this, which] {
    if (IsDeath()) {
      return;
    }
    PlaySoundFx(sounds.idleToMoveSound);
    SetAnim(moveAnim, true);
    WalkTo(which == 1 ? positionAttack1X : positionAttack2X, speedMove, true, [this, which] {
      if (IsDeath()) {
        return;
      }
      PlaySoundFx(which == 1 ? sounds.moveToAtk1Sound : sounds.moveToAtk2Sound);
      engine::TrackEntry* entry = SetAnim(1, which == 1 ? attack1Anim : attack2Anim, false);
      AddAnim(0, moveAnim, true);
      auto done = [this] {
        if (IsDeath()) {
          return;
        }
        ClearTrack(1);
        WalkTo(startX, speedMove, true, [this] { CheckToAttack(); });
      };
      if (entry != nullptr) {
        entry->onComplete = [done](engine::TrackEntry&) mutable { done(); };
      } else {
        After(0.0f, done);
      }
    });
  });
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
  SetAnim(1, attack1Anim, false);
  engine::TrackEntry* second = AddAnim(1, attack2Anim, false);
  auto next = [this] {
    if (IsDeath()) {
      return;
    }
    ClearTrack(1);
    After(minMaxAttackContiniosTime.GetRandom(GetScene().GetRandom()), [this] { StrikeAgain(); });
  };
  if (second != nullptr) {
    second->onComplete = [next](engine::TrackEntry&) mutable { next(); };
  } else {
    After(minMaxAttackContiniosTime.GetRandom(GetScene().GetRandom()), [this] { StrikeAgain(); });
  }
}

void PlinketMiniBoss::RegisterAnimationEventExtra(engine::TrackEntry& /*entry*/, const engine::EventData& event) {
  if (event.name != "Attack" || IsDeath()) {
    return;
  }
  PlaySoundFx(sounds.hitTrainSound);
  const bool isAttack1 = skeleton != nullptr && skeleton->CurrentAnimationName(1) == attack1Anim;
  engine::Transform* at = isAttack1 ? attackPos : headAttackPos;
  if (TrainController* train = Train()) {
    train->TakeDamage(currentDamage, at != nullptr ? at->Position() : GetTransform().Position(), true, true);
  }
}

void PlinketMiniBoss::Death() {
  BeginDeath();
  SetAnim(0, deathAnim, false);
  ClearTrack(1);
  if (healBar != nullptr) {
    healBar->Object().SetActive(false);
  }
  GiveRewards(GetTransform().Position());
  GetScene()
      .Tweens()
      .MoveX(GetTransform(), kDeathSlideX, speedMove)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(instanceId)
      .SetTarget(&Object())
      .OnComplete([this] {
        Object().SetActive(false);
        if (owner != nullptr) {
          owner->OnMiniDeath(*this);
        }
      });
  PlayDeathSounds();
}

}  // namespace game
