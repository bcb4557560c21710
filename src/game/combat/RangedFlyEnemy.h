// The shooting flyer (BatCreep): flies to a firing point around the train
// and shoots while it circles the train point by point (the cycle of
// RangedEnemy).
//
// Its firing points are not held to the ground; instead each is pushed out
// by the spawn point's factor (EnemySpawner::PercentDir), and the move
// between two points uses the tween library's default ease.
//
// While it overlaps the station's head gate ("HeadGate") it draws in the
// "FXUI" layer, above the gate; leaving (or being hidden) puts it back in
// "GamePlay".
#pragma once

#include "game/combat/RangedEnemy.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

class RangedFlyEnemy : public RangedEnemy {
 public:
  static constexpr const char* kGateLayer = "FXUI";
  static constexpr const char* kPlayLayer = "GamePlay";

  RangedFlyEnemy() : RangedEnemy(EnemyBulletFx::BatCreep) {}

  void PlaySoundHit() override;
  void PlaySoundDeath() override;
  void PlaySoundAttack() override;
  void TriggerEnter(engine::Collider2D& collider) override;
  void TriggerExit(engine::Collider2D& collider) override;

  engine::Vector3 TargetMove(int index) override;

 protected:
  void OnDisable() override;
};

}  // namespace game
