/*
 * Runs an attack as a chain of callbacks: wait, walk to the strike point, strike, walk back, then
 * ask the subclass what comes next. Each step is started by the end of the one before, and the
 * steps up to the walk back first check for death, so a boss killed midway goes no further. Damage
 * is not part of the chain; it comes from the animation event fired during the strike.
 */
#include "game/combat/TrackStrikeBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/SceneObject.h"
#include "game/train/TrainController.h"

namespace game {

void TrackStrikeBoss::SetStrikeValues(const BossPrefabValues& values) {
  attack1Anim = values.attack1Anim;
  attack2Anim = values.attack2Anim;
  startX = values.startX;
  positionAttack1X = values.positionAttack1X;
  positionAttack2X = values.positionAttack2X;
  delayTimeStartAttack = values.delayTimeStartAttack;
}

void TrackStrikeBoss::Attack(int which, float delay, bool isQueueMove) {
  After(delay, [this, which, isQueueMove] {
    if (IsDeath()) {
      return;
    }
    PlaySoundFx(sounds.idleToMoveSound);
    SetAnim(moveAnim, true);
    WalkTo(which == 1 ? positionAttack1X : positionAttack2X, speedMove, true, [this, which, isQueueMove] {
      if (IsDeath()) {
        return;
      }
      PlaySoundFx(which == 1 ? sounds.moveToAtk1Sound : sounds.moveToAtk2Sound);
      if (isQueueMove) {
        AddAnim(0, moveAnim, true);
      }
      Strike(which == 1 ? attack1Anim : attack2Anim, [this] {
        if (IsDeath()) {
          return;
        }
        ClearTrack(kStrikeTrack);
        WalkTo(startX, speedMove, true, [this] { CheckToAttack(); });
      });
    });
  });
}

void TrackStrikeBoss::Strike(const std::string& name, engine::TweenCallback then) {
  engine::TrackEntry* entry = SetAnim(kStrikeTrack, name, false);
  if (entry == nullptr) {
    // With no track entry nothing would ever complete, so the continuation goes through a zero
    // delay and the boss still walks back.
    After(0.0f, std::move(then));
    return;
  }
  // One strike at a time: the continuation waits here for the strike's end.
  afterStrike_ = std::move(then);
  entry->onComplete = [this](engine::TrackEntry&) {
    // Moved out and emptied before the call, so a continuation that starts another Strike can
    // store its own here without being overwritten afterwards.
    engine::TweenCallback next = std::move(afterStrike_);
    afterStrike_ = nullptr;
    if (next) {
      next();
    }
  };
}

void TrackStrikeBoss::RegisterAnimationEventExtra(engine::TrackEntry& /*entry*/, const engine::EventData& event) {
  if (event.name != "Attack" || IsDeath()) {
    return;
  }
  PlaySoundFx(sounds.hitTrainSound);
  // Without a skeleton, or with another name on the track, the hit counts as attack 2.
  const bool isAttack1 = skeleton != nullptr && skeleton->CurrentAnimationName(kStrikeTrack) == attack1Anim;
  engine::Transform* at = isAttack1 ? attackPos : headAttackPos;
  if (TrainController* train = Train()) {
    train->TakeDamage(currentDamage, at != nullptr ? at->Position() : GetTransform().Position(), true, true);
  }
}

}  // namespace game
