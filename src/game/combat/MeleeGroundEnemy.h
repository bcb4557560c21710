// The biting ground enemy (SpiderCreep1): runs to the train, bites, backs
// off, creeps forward, waits and bites again.
//
// Every move is a linear, speed-based tween of the transform carrying the id
// "<instance id>MoveToTarget", and the wait before the next charge is a
// sequence with the same id, so one kill by that id stops the cycle wherever
// it is. The bite itself lands on the attack animation's "Attack" event;
// the step back starts when the single-play attack completes. The skeleton
// slows to 0.7 while it backs off and creeps, and comes back to 1 before
// the wait.
//
// When the train stops before a gate (TrainStopMove), the enemy drops what
// it was doing and charges at once; arriving while the train stands there it
// plays the looping in-place attack and bites on each of its "Attack" events
// until it dies. Deactivation removes the listener and stops its tweens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyMeleeAttackFx.h"
#include "game/core/GameEventBus.h"

namespace engine {
class TrackEntry;
class Transform;
struct EventData;
}  // namespace engine

namespace game {

class MeleeGroundEnemy : public BaseEnemy {
 public:
  // The skeleton's speed while it backs off and creeps, and the tweens to and from it.
  static constexpr float kBackOffAnimSpeed = 0.7f;
  static constexpr float kAnimSpeedTweenTime = 0.1f;
  // The creep is this fraction of the enemy's speed.
  static constexpr float kCreepSpeedFactor = 0.2f;
  // After activation, the wait before the target is chosen (StartMove has run by then).
  static constexpr float kChooseTargetDelay = 0.05f;

  engine::Transform* footTransform = nullptr;
  EnemyMeleeAttackFx enemyMeleeAttackFx = EnemyMeleeAttackFx::SpiderCreep1;
  std::string attackNotMoveAnim;
  float minBackwardX = 1.0f;
  float maxBackwardX = 2.0f;
  float minForwardX = 1.0f;
  float maxPercentForwardX = 1.0f;
  float delayToAttack = 2.0f;
  engine::Vector2 minMaxXOffsetSide{};
  engine::Vector2 minMaxYOffsetSide{};
  engine::Vector2 minMaxXOffsetTrail{};
  engine::Vector2 minMaxYOffsetTrail{};
  float backwardX = 0.0f;

  void PlaySoundHit() override;
  void PlaySoundDeath() override;

  // "<instance id>MoveToTarget": the id of every move and wait of the cycle.
  std::string_view MoveToTargetId() const { return {moveToTargetId_, moveToTargetIdSize_}; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ChooseTargetAndCharge();
  void Charge();
  void Attack();
  void OnAttackComplete();
  void StepBack();
  void Creep();
  void OnCreepArrived();
  void Bite();
  void OnTrainStopMove();
  void OnAnimationEvent(const engine::EventData& event);
  engine::Tween MoveTo(const engine::Vector3& point, float speedFactor);
  void TweenAnimSpeed(float speed, engine::Ease ease);

  // Held in the enemy itself: the text outgrows a std::string's short
  // buffer, and a pooled copy writes it when first shown, in play.
  static constexpr std::size_t kMoveToTargetIdCapacity = 32;  // the widest int and the suffix
  char moveToTargetId_[kMoveToTargetIdCapacity] = {};
  std::size_t moveToTargetIdSize_ = 0;
  // Counts charges: a single-play attack's end belongs to the charge that led
  // to it, and is dropped when a newer charge (TrainStopMove) has begun.
  int chargeCount_ = 0;
  EventListenerHandle trainStopMoveListener_;
  engine::TweenHandle animSpeedTween_;
};

}  // namespace game
