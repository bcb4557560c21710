// The walking bomb (Marrowick): walks straight at the train and explodes on
// contact, dying in the blast.
//
// It steps every frame (no tweens) toward its target, by at most its speed
// times the frame time, landing exactly on the point when closer than that.
// The target is chosen like the biting spider's, 0.05 s after activation.
// The blast runs the whole death sequence of a shot-down enemy first (it
// deals itself its remaining hit points), then damages the train with the
// heavy-hit reaction and shows the blast effect at its head.
#pragma once

#include "engine/core/Math.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyMeleeAttackFx.h"

namespace engine {
class Collider2D;
class Transform;
struct EventData;
}  // namespace engine

namespace game {

class Melee_Marrowick : public BaseEnemy {
 public:
  static constexpr float kChooseTargetDelay = 0.05f;

  EnemyMeleeAttackFx enemyMeleeAttackFx = EnemyMeleeAttackFx::Marrowick;
  engine::Transform* headTrainsform = nullptr;
  engine::Vector2 minMaxXOffsetSide{};
  engine::Vector2 minMaxYOffsetSide{};
  engine::Vector2 minMaxXOffsetTrail{};
  engine::Vector2 minMaxYOffsetTrail{};

  void MoveUpdate() override;
  void PlaySoundHit() override;
  void PlaySoundDeath() override;
  void TriggerEnter(engine::Collider2D& collider) override;

  // True once the target was chosen in this life (it walks only then).
  bool HasTarget() const { return hasTarget_; }

 protected:
  void OnStart() override;
  void OnEnable() override;

 private:
  void ChooseTarget();
  void Explode();
  void OnAnimationEvent(const engine::EventData& event);

  bool hasTarget_ = false;
};

}  // namespace game
