/*
 * Runs the attack cycle as a chain of timers, walks and animation callbacks. CheckToAttack picks
 * an attack, MoveToAttack waits and walks, the strike or leap plays, and the end of its animation
 * starts the walk back to startX, where the choice is made again. Steps test IsDeath anew because
 * the boss may have died while they were pending. Damage comes separately, from an event inside
 * the attack animation.
 */
#include "game/combat/StrikeLeapBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/train/TrainController.h"

namespace game {

void StrikeLeapBoss::SetClassValues(const BossPrefabValues& values) {
  attack1Anim = values.attack1Anim;
  attack2Anim = values.attack2Anim;
  startX = values.startX;
  positionAttack1X = values.positionAttack1X;
  positionPrepareAttack2X = values.positionPrepareAttack2X;
  positionAttack2X = values.positionAttack2X;
  delayTimeStartAttack = values.delayTimeStartAttack;
  delayTimeAttack80 = values.delayTimeAttack80;
  delayTimeAttack5080 = values.delayTimeAttack5080;
  delayTimeAttack50 = values.delayTimeAttack50;
}

void StrikeLeapBoss::StartMove() {
  if (IsDeath()) {
    return;
  }
  BaseBoss::StartMove();
  // Only the alternation restarts; isFirstAttacked is kept, so the opening attack is not repeated.
  waveAttack = 0;
  WalkTo(startX, speedMove, true, [this] {
    if (!IsDeath()) {
      OnReachedStart();
    }
  });
}

void StrikeLeapBoss::CheckToAttack() {
  // Returning here schedules nothing, so the cycle rests until CheckToAttack is called again.
  if (!IsReadyToDecide()) {
    return;
  }
  const float p = TrainPercentHp();
  if (p >= 0.8f) {
    if (!isFirstAttacked) {
      isFirstAttacked = true;
      MoveToAttack1(delayTimeStartAttack);
    } else {
      MoveToAttack2(delayTimeAttack80);
    }
    return;
  }
  if (p >= LowerThreshold()) {
    AlternateAttack(delayTimeAttack5080);
    return;
  }
  DecideBelowLower();
}

void StrikeLeapBoss::DecideBelowLower() { AlternateAttack(delayTimeAttack50); }

// The counter is shared by both lower ranges, so crossing the threshold does not restart the
// order: at waveAttack 3 attack 2 is chosen, and the next call, at 4, chooses attack 1 whichever
// range it comes from.
void StrikeLeapBoss::AlternateAttack(float delay) {
  if (waveAttack % 2 == 0) {
    MoveToAttack1(delay);
  } else {
    MoveToAttack2(delay);
  }
  waveAttack += 1;
}

void StrikeLeapBoss::MoveToAttack1(float delayTime) { MoveToAttack(delayTime, 1); }

void StrikeLeapBoss::MoveToAttack2(float delayTime) { MoveToAttack(delayTime, 2); }

// The delay runs before the walk, not before the blow. Any value of which other than 1 means the
// leap.
void StrikeLeapBoss::MoveToAttack(float delayTime, int which) {
  After(delayTime, [this, which] {
    if (IsDeath()) {
      return;
    }
    PlaySoundFx(sounds.idleToMoveSound);
    SetAnim(moveAnim, true);
    if (which == 1) {
      WalkTo(positionAttack1X, speedMove, true, [this] { StrikeAtAttack1(); });
    } else {
      WalkTo(positionPrepareAttack2X, speedMove, true, [this] { LeapFromPrepare(); });
    }
  });
}

void StrikeLeapBoss::StrikeAtAttack1() {
  if (IsDeath()) {
    return;
  }
  PlaySoundFx(sounds.moveToAtk1Sound);
  engine::TrackEntry* entry = SetAnim(attack1Anim, false);
  // Queued behind the strike, so the walk animation is already playing on the way back.
  AddAnim(moveAnim, true);
  OnAttackAnimationComplete(entry);
}

void StrikeLeapBoss::LeapFromPrepare() {
  if (IsDeath()) {
    return;
  }
  PlaySoundFx(sounds.moveToAtk2Sound);
  engine::Transform& t = GetTransform();
  // Keeps the current height, so only x changes: by default from 7.0 to 4.2, in kLeapTime.
  const engine::Vector3 landing{positionAttack2X, t.Position().y, 0.0f};
  GetScene()
      .Tweens()
      .Jump(t, landing, kLeapHeight, 1, kLeapTime)
      .SetEase(engine::Ease::Linear)
      .SetId(instanceId)
      .SetTarget(&Object());
  engine::TrackEntry* entry = SetAnim(attack2Anim, false);
  AddAnim(moveAnim, true);
  OnAttackAnimationComplete(entry);
}

// Waits on the attack's own entry, not on the walk animation queued after it.
void StrikeLeapBoss::OnAttackAnimationComplete(engine::TrackEntry* entry) {
  auto done = [this](engine::TrackEntry&) {
    if (!IsDeath()) {
      MoveToStartPosition();
    }
  };
  if (entry == nullptr) {
    // No skeleton to wait for: the attack is over at once.
    After(0.0f, [this] {
      if (!IsDeath()) {
        MoveToStartPosition();
      }
    });
    return;
  }
  entry->onComplete = done;
}

void StrikeLeapBoss::MoveToStartPosition() {
  if (IsDeath()) {
    return;
  }
  WalkTo(startX, speedMove, true, [this] { CheckToAttack(); });
}

// The base handler can be left out, but the "Attack" event is handled either way.
void StrikeLeapBoss::HandleAnimationStateEvent(engine::TrackEntry& entry, const engine::EventData& event) {
  if (!IsFootSoundIgnored()) {
    BaseBoss::HandleAnimationStateEvent(entry, event);
  }
  if (event.name == "Attack" && !IsDeath()) {
    PlaySoundFx(sounds.hitTrainSound);
    if (TrainController* train = Train()) {
      const engine::Vector3 at = attackPos != nullptr ? attackPos->Position() : GetTransform().Position();
      train->TakeDamage(currentDamage, at, true, true);
    }
  }
}

}  // namespace game
