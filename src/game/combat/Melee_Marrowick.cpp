/*
 * Walks by per-frame steps and destroys itself on contact with the train. OnEnable clears
 * hasTarget_ and schedules ChooseTarget; once that has run, MoveUpdate steps toward the target
 * point. Touching a "Train" collider leads to Explode, which spends the remaining hit points and
 * so closes its own guard for the rest of that life. Footstep sounds follow animation events, not
 * the distance walked.
 */
#include "game/combat/Melee_Marrowick.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Delayed.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyKinds.h"
#include "game/train/TrainController.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void Melee_Marrowick::OnStart() {
  if (skeleton != nullptr) {
    skeleton->State().AddEventListener(
        [this](engine::TrackEntry& /*entry*/, const engine::EventData& event) { OnAnimationEvent(event); });
  }
}

void Melee_Marrowick::OnEnable() {
  BaseEnemy::OnEnable();
  hasTarget_ = false;
  engine::StartDelayed(*this, kChooseTargetDelay, [this] { ChooseTarget(); });
}

void Melee_Marrowick::ChooseTarget() {
  ChooseMeleeTarget(*this, {minMaxXOffsetSide, minMaxYOffsetSide, minMaxXOffsetTrail, minMaxYOffsetTrail});
  hasTarget_ = true;
  PlaySound(SingleSoundFx::MarrowickSpawn);
}

void Melee_Marrowick::MoveUpdate() {
  // Until the target is chosen it would walk at the stale point of its last life.
  if (!hasTarget_) {
    return;
  }
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  // The point is asked for anew on each call, so the walk follows it if it moves.
  const engine::Vector3 target = MeleeTargetPoint(*this);
  const engine::Vector3 delta = target - position;
  const float distance = delta.Magnitude();
  const float step = speedMove * GetScene().GetTime().DeltaTime();
  // Snapping to the target within one step prevents overshoot and keeps a zero distance out of the
  // division below.
  if (distance <= step || distance <= 0.0f) {
    transform.SetPosition(target);
  } else {
    // With speed 2 and a frame of 0.02 s the step is 0.04; at distance 0.5 the factor is 0.08, so
    // the body covers 8% of the remaining way.
    transform.SetPosition(position + delta * (step / distance));
  }
}

void Melee_Marrowick::TriggerEnter(engine::Collider2D& collider) {
  if (collider.CompareTag("Train")) {
    Explode();
  }
}

void Melee_Marrowick::Explode() {
  // A body already shot down, or one touching a second "Train" collider after its blast, does no
  // damage to the train.
  if (currentHp <= 0 || isDeath) {
    return;
  }
  // Where the blast shows, taken before the death hides the body.
  const engine::Vector3 head = headTrainsform != nullptr ? headTrainsform->Position() : GetTransform().Position();
  TakeDamage(currentHp, false);
  PlaySound(SingleSoundFx::MarrowickExplosion);
  if (TrainController* train = TrainController::InstanceIfAny()) {
    train->TakeDamage(currentDamage);
  }
  if (MultiEffectFxPooling* fx = ObjectPooling::Instance().enemyMeleeAttackFxPooling) {
    fx->Show(static_cast<int>(enemyMeleeAttackFx), head);
  }
}

void Melee_Marrowick::OnAnimationEvent(const engine::EventData& event) {
  if (event.name == "SoundFoot1") {
    PlaySound(SingleSoundFx::MarrowickFootR);
  } else if (event.name == "SoundFoot2") {
    PlaySound(SingleSoundFx::MarrowickFootL);
  }
}

void Melee_Marrowick::PlaySoundHit() { PlaySound(SingleSoundFx::MarrowickTakeDamage); }

void Melee_Marrowick::PlaySoundDeath() { PlaySound(SingleSoundFx::MarrowickDeath); }

}  // namespace game
