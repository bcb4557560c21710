// The shooting ground enemy (SpiderCreep2): walks to a firing point beside
// the train and shoots while it circles the train point by point.
//
// The circuit is a list of spawn points (hourPosLoop). From each point's
// direction it takes a firing point attackRange from the train's attack
// point, scattered by moveRange and kept at or below posHighest (it walks on
// the ground). At a firing point it stays attackDurrationTime seconds and
// starts an attack every delayAttackTime + 0.533 s; the shot leaves on the
// animation's "Attack" event. While the train rolls it shoots over its walk
// (attack on track 1, blended out when done) and keeps walking with the
// train; while the train stands before a gate it plays its standing attack.
//
// Tween ids: the moves and the stay carry the plain instance id, the chain
// of shots "<instance id>AttackLoop"; deactivation stops both and removes
// the TrainStopMove listener.
#pragma once

#include <string>
#include <vector>

#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyBulletFx.h"
#include "game/core/GameEventBus.h"

namespace engine {
class Transform;
struct EventData;
}  // namespace engine

namespace game {

class RangedGroundEnemy : public BaseEnemy {
 public:
  // Added to delayAttackTime between two attack starts (the attack's wind-up).
  static constexpr float kAttackLoopExtra = 0.533f;
  // The blend that takes the shot off track 1.
  static constexpr float kShotBlendOut = 0.2f;

  EnemyBulletFx enemyBulletFx = EnemyBulletFx::SpiderCreep2;
  engine::Transform* spawnBulletPos = nullptr;
  std::vector<int> hourPosLoop;
  std::string attack2Anim;
  float attackDurrationTime = 3.0f;
  float delayAttackTime = 1.0f;
  float moveDurrationTime = 1.0f;
  float attackRange = 4.0f;
  float moveRange = 0.5f;
  float posHighest = 1.0f;
  bool isAttacking = false;
  bool isMovingFollowTrain = false;

  void StartMove(int spawnIndex, float damageRate, float hpRate) override;
  void PlaySoundHit() override;
  void PlaySoundDeath() override;

  // The firing point of spawn point `index` (one draw of the scatter).
  engine::Vector3 TargetMove(int index);
  // The plain instance id (moves and stays) and "<id>AttackLoop" (the shots).
  const std::string& MoveId() const { return moveId_; }
  const std::string& AttackLoopId() const { return attackLoopId_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnArriveFirst();
  void StayAndFire();
  void FireOnce();
  void MoveOn();
  void Shot();
  void OnTrainStopMove();
  void OnAnimationEvent(const engine::EventData& event);

  std::string moveId_;
  std::string attackLoopId_;
  EventListenerHandle trainStopMoveListener_;
};

}  // namespace game
