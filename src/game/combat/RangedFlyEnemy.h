// The shooting flyer (BatCreep): flies to a firing point around the train
// and shoots while it circles the train point by point.
//
// Like the shooting spider it walks a circuit of spawn points (hourPosLoop),
// stays attackDurrationTime at each firing point and starts an attack every
// delayAttackTime + 0.533 s, the shot leaving on the animation's "Attack"
// event. Its firing points are not held to the ground; instead each is
// pushed out by the spawn point's factor (EnemySpawner::PercentDir), and the
// move between two points uses the tween library's default ease.
//
// While it overlaps the station's head gate ("HeadGate") it draws in the
// "FXUI" layer, above the gate; leaving (or being hidden) puts it back in
// "GamePlay". Tween ids as the shooting spider's.
#pragma once

#include <string>
#include <vector>

#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyBulletFx.h"

namespace engine {
class Collider2D;
class Transform;
struct EventData;
}  // namespace engine

namespace game {

class RangedFlyEnemy : public BaseEnemy {
 public:
  static constexpr float kAttackLoopExtra = 0.533f;
  static constexpr const char* kGateLayer = "FXUI";
  static constexpr const char* kPlayLayer = "GamePlay";

  EnemyBulletFx enemyBulletFx = EnemyBulletFx::BatCreep;
  engine::Transform* spawnBulletPos = nullptr;
  std::vector<int> hourPosLoop;
  float attackDurrationTime = 3.0f;
  float delayAttackTime = 1.0f;
  float moveDurrationTime = 1.0f;
  float attackRange = 4.0f;
  float moveRange = 0.5f;
  bool isAttacking = false;

  void StartMove(int spawnIndex, float damageRate, float hpRate) override;
  void PlaySoundHit() override;
  void PlaySoundDeath() override;
  void TriggerEnter(engine::Collider2D& collider) override;
  void TriggerExit(engine::Collider2D& collider) override;

  // The firing point of spawn point `index` (one draw of the scatter).
  engine::Vector3 TargetMove(int index);
  const std::string& MoveId() const { return moveId_; }
  const std::string& AttackLoopId() const { return attackLoopId_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnArriveFirst();
  void StayAndFire();
  void FireOnce();
  void MoveOn();
  void Shot();
  void OnAnimationEvent(const engine::EventData& event);

  std::string moveId_;
  std::string attackLoopId_;
};

}  // namespace game
