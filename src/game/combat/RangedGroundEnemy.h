// The shooting ground enemy (SpiderCreep2): walks to a firing point beside
// the train and shoots while it circles the train point by point (the cycle
// of RangedEnemy).
//
// Its firing points lie attackRange from the train's attack point in the
// direction of their spawn point, scattered by moveRange and kept at or
// below posHighest (it walks on the ground); the walks between them are
// linear. While the train rolls it shoots over its walk (attack on track 1,
// blended out when done) and keeps walking with the train; while the train
// stands before a gate it plays its standing attack. Deactivation also
// clears track 1 and removes the TrainStopMove listener.
#pragma once

#include <string>

#include "game/combat/RangedEnemy.h"
#include "game/core/GameEventBus.h"

namespace game {

class RangedGroundEnemy : public RangedEnemy {
 public:
  // The blend that takes the shot off track 1.
  static constexpr float kShotBlendOut = 0.2f;

  RangedGroundEnemy() : RangedEnemy(EnemyBulletFx::SpiderCreep2) {}

  std::string attack2Anim;
  float posHighest = 1.0f;
  bool isMovingFollowTrain = false;

  void PlaySoundHit() override;
  void PlaySoundDeath() override;
  void PlaySoundAttack() override;

  engine::Vector3 TargetMove(int index) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void PlayAttack() override;
  void MoveOn() override;

 private:
  void OnTrainStopMove();

  EventListenerHandle trainStopMoveListener_;
};

}  // namespace game
