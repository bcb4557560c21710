/*
 * Runs a ground enemy's attack cycle: charge at the train, attack, step back, creep forward, wait,
 * charge again. Each stage starts the next when its tween or animation completes, and the moves
 * and the wait share one tween id, so a single kill ends the cycle at either. A TrainStopMove
 * event starts a new charge from whatever stage is under way. Damage comes from the Attack event
 * inside the animation, not from its end.
 */
#include "game/combat/MeleeGroundEnemy.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Delayed.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyKinds.h"
#include "game/train/TrainController.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void MeleeGroundEnemy::OnCreate() {
  BaseEnemy::OnCreate();
  constexpr std::string_view kSuffix = "MoveToTarget";
  char* const end = moveToTargetId_ + kMoveToTargetIdCapacity;
  // Room for the suffix is held back from the digits. Instance 57 gives "57MoveToTarget": 2 digits
  // and 12 letters, size 14. No terminator is written, so the stored size marks the end.
  char* const digits = std::to_chars(moveToTargetId_, end - kSuffix.size(), Object().GetInstanceID()).ptr;
  moveToTargetIdSize_ = static_cast<std::size_t>(kSuffix.copy(digits, kSuffix.size()) + (digits - moveToTargetId_));
}

void MeleeGroundEnemy::OnStart() {
  if (skeleton != nullptr) {
    // Added here rather than in OnEnable, where each new showing would add another listener and
    // one attack would bite several times.
    skeleton->State().AddEventListener(
        [this](engine::TrackEntry& /*entry*/, const engine::EventData& event) { OnAnimationEvent(event); });
  }
}

void MeleeGroundEnemy::OnEnable() {
  BaseEnemy::OnEnable();
  GameEventBus& bus = GameEventBus::Instance();
  bus.RemoveListener(this, EventID::TrainStopMove, trainStopMoveListener_);
  trainStopMoveListener_ =
      bus.RegisterListener(this, EventID::TrainStopMove, [this](const void* /*param*/) { OnTrainStopMove(); });
  engine::StartDelayed(*this, kChooseTargetDelay, [this] { ChooseTargetAndCharge(); });
}

void MeleeGroundEnemy::OnDisable() {
  BaseEnemy::OnDisable();
  GameEventBus::Instance().RemoveListener(this, EventID::TrainStopMove, trainStopMoveListener_);
  // Covers the wait before a charge as well as the moves, so a hidden enemy does not charge again.
  GetScene().Tweens().Kill(MoveToTargetId());
  // This tween does not carry the move id, so it is ended through its own handle.
  animSpeedTween_.Kill();
}

void MeleeGroundEnemy::ChooseTargetAndCharge() {
  ChooseMeleeTarget(*this, {minMaxXOffsetSide, minMaxYOffsetSide, minMaxXOffsetTrail, minMaxYOffsetTrail});
  Charge();
  // An enemy hidden while backing off may still have the changed animation speed from its last
  // showing.
  animSpeedTween_.Kill();
  if (skeleton != nullptr) {
    skeleton->timeScale = 1.0f;
  }
}

engine::Tween MeleeGroundEnemy::MoveTo(const engine::Vector3& point, float speedFactor) {
  // A speedMove of 2 with a factor of 0.5 covers 1 unit per second.
  return GetScene()
      .Tweens()
      .Move(GetTransform(), point, speedMove * speedFactor)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetId(MoveToTargetId());
}

void MeleeGroundEnemy::Charge() {
  // A charge replaces whatever move or wait was under way (TrainStopMove may
  // come in the middle of one).
  GetScene().Tweens().Kill(MoveToTargetId());
  // An attack begun under charge 3 remembers 3; once a new charge makes this 4, its completion no
  // longer matches and is dropped.
  ++chargeCount_;
  MoveTo(MeleeTargetPoint(*this), 1.0f).OnComplete([this] { Attack(); });
}

void MeleeGroundEnemy::Attack() {
  // Before a gate the attack loops on the spot with no completion handler, so he does not step
  // back and bites on each Attack event until another charge begins.
  if (IsTrainBeforeGate()) {
    SetAnim(attackNotMoveAnim, true);
    return;
  }
  engine::TrackEntry* attack = SetAnim(AttackAnim(), false);
  // Queued behind the attack so that he is already in the moving animation while he steps back.
  AddAnim(moveAnim, true);
  if (attack != nullptr) {
    // The train may stop before a gate while this plays; the charge that
    // follows then owns the cycle, and this attack's end must not step back
    // over it.
    attack->onComplete = [this, charge = chargeCount_](engine::TrackEntry& /*entry*/) {
      if (charge == chargeCount_) {
        OnAttackComplete();
      }
    };
  }
}

void MeleeGroundEnemy::OnAttackComplete() {
  TweenAnimSpeed(kBackOffAnimSpeed, engine::Ease::InBack);
  StepBack();
}

void MeleeGroundEnemy::StepBack() {
  // Kept in a field because Creep limits its own distance by it.
  backwardX = GetScene().GetRandom().Range(minBackwardX, maxBackwardX);
  const engine::Vector3 from = GetTransform().Position();
  MoveTo({from.x - backwardX, from.y, from.z}, 1.0f).OnComplete([this] {
    // He may have been killed during the step; going on would put the moving animation over his
    // death and start the next charge.
    if (currentHp <= 0) {
      return;
    }
    SetAnim(moveAnim, true);
    Creep();
  });
}

void MeleeGroundEnemy::Creep() {
  // After a step back of 2, with a minimum of 0.5 and a share of 0.6, he creeps 0.5 to 1.2 forward
  // and so ends 0.8 to 1.5 behind where he attacked.
  const float forward = GetScene().GetRandom().Range(minForwardX, maxPercentForwardX * backwardX);
  const engine::Vector3 from = GetTransform().Position();
  MoveTo({from.x + forward, from.y, from.z}, kCreepSpeedFactor).OnComplete([this] { OnCreepArrived(); });
}

void MeleeGroundEnemy::OnCreepArrived() {
  TweenAnimSpeed(1.0f, engine::Ease::OutBack);
  // The pause carries the move id too, so Charge and OnDisable can cancel it like a move.
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(delayToAttack)
      .AppendCallback([this] { Charge(); })
      .SetId(MoveToTargetId());
}

void MeleeGroundEnemy::TweenAnimSpeed(float speed, engine::Ease ease) {
  // Two of these tweens at once would both write the same timeScale.
  animSpeedTween_.Kill();
  engine::SkeletonAnimation* body = skeleton;
  if (body == nullptr) {
    return;
  }
  animSpeedTween_ = GetScene()
                        .Tweens()
                        .To([body] { return body->timeScale; }, [body](float value) { body->timeScale = value; },
                            speed, kAnimSpeedTweenTime)
                        .SetEase(ease)
                        .SetTarget(&Object());
}

void MeleeGroundEnemy::OnAnimationEvent(const engine::EventData& event) {
  if (event.name == "Attack") {
    Bite();
  }
}

// Runs on the animation's Attack event, so one looped attack can bite many times. The sound and
// the effect play even when there is no train to damage.
void MeleeGroundEnemy::Bite() {
  PlaySound(SingleSoundFx::SpiderCreepAttackTrain);
  if (TrainController* train = TrainController::InstanceIfAny()) {
    train->TakeDamage(currentDamage, false);
  }
  if (MultiEffectFxPooling* fx = ObjectPooling::Instance().enemyMeleeAttackFxPooling) {
    // Shown at the foot if one is set, else at the enemy's own position.
    const engine::Vector3 at = footTransform != nullptr ? footTransform->Position() : GetTransform().Position();
    fx->Show(static_cast<int>(enemyMeleeAttackFx), at);
  }
}

// Keeps the target chosen earlier; Charge only asks for its point again.
void MeleeGroundEnemy::OnTrainStopMove() { Charge(); }

void MeleeGroundEnemy::PlaySoundHit() { PlaySound(SingleSoundFx::SpiderCreepTakeDamage); }

void MeleeGroundEnemy::PlaySoundDeath() { PlaySound(SingleSoundFx::SpiderCreepDeath); }

}  // namespace game
