// The cycle both shooting kinds share: the first walk to a firing point, the
// stay there with its chain of shots, the walk on to the next point of the
// circuit, and the shot itself.
//
// The circuit is a list of spawn points (hourPosLoop). The first walk is a
// linear, speed-based move to the firing point of the spawn point the enemy
// came from; on arrival an odd spawn point is taken one down, so the circuit
// is entered at an even one. At each firing point the enemy stays
// attackDurrationTime seconds and starts an attack every delayAttackTime +
// 0.533 s; the shot leaves on the animation's "Attack" event and flies from
// the muzzle (spawnBulletPos) toward the train. When the stay ends the chain
// of shots is stopped and the enemy walks, in moveDurrationTime seconds, to
// the firing point of the next spawn point of the circuit.
//
// The kinds decide where a firing point lies (TargetMove), how one attack
// plays (PlayAttack), how the walk on looks (MoveOn) and what the shot
// sounds like (PlaySoundAttack).
//
// Tween ids: the moves and the stays carry the plain instance id, the chain
// of shots "<instance id>AttackLoop"; deactivation stops both.
#pragma once

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyBulletFx.h"

namespace engine {
class Transform;
struct EventData;
}  // namespace engine

namespace game {

class RangedEnemy : public BaseEnemy {
 public:
  // Added to delayAttackTime between two attack starts (the attack's wind-up).
  static constexpr float kAttackLoopExtra = 0.533f;

  EnemyBulletFx enemyBulletFx;
  engine::Transform* spawnBulletPos = nullptr;
  std::vector<int> hourPosLoop;
  float attackDurrationTime = 3.0f;
  float delayAttackTime = 1.0f;
  float moveDurrationTime = 1.0f;
  float attackRange = 4.0f;
  float moveRange = 0.5f;
  bool isAttacking = false;

  void StartMove(int spawnIndex, ScaleRate damageRate, ScaleRate hpRate) override;
  virtual void PlaySoundAttack() = 0;

  // The firing point of spawn point `index` (one draw of the scatter).
  virtual engine::Vector3 TargetMove(int index) = 0;
  // The plain instance id (moves and stays) and "<id>AttackLoop" (the shots).
  const std::string& MoveId() const { return moveId_; }
  const std::string& AttackLoopId() const { return attackLoopId_; }

 protected:
  explicit RangedEnemy(EnemyBulletFx bulletFx) : enemyBulletFx(bulletFx) {}

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

  // One attack's animations; the plain one plays the attack once and goes
  // back to the move loop.
  virtual void PlayAttack();
  // The walk to the firing point of the next spawn point; the plain one is
  // just the move (MoveToNextPoint).
  virtual void MoveOn();
  // The move of MoveOn, with its id and its end (the next stay) set; the
  // returned tween may still be given an ease.
  engine::Tween MoveToNextPoint();

 private:
  void OnArriveFirst();
  void StayAndFire();
  void FireOnce();
  void Shot();
  void OnAnimationEvent(const engine::EventData& event);

  std::string moveId_;
  std::string attackLoopId_;
};

}  // namespace game
