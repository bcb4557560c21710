// The train gun: aim, fire loop, shot layout and the ability hooks.
//
// Aim. The gun turns an aim pivot about z: the pivot is the parent of
// `ikMove`, a point on the aim arm, and `ikControl` (the point the gun's
// skeleton aims at) is moved onto `ikMove` after every turn. The player
// turns it with the floating joystick (a step per frame towards the stick's
// direction, faster the farther the finger is from the stick's base, kept
// out of the band between maxAngle and minAngle); the level flow's auto-aim
// turns it straight at one enemy instead.
//
// Firing. StartShoot (the game event) runs the fire loop: every
// shootDuration seconds of game time it plays the shot sound and the shoot
// animation (the handler shoots with it) and queues the idle animation. The
// bullets leave when that animation raises its "Fire" event: a muzzle flash,
// then a bullet routine of multiShootCount volleys delayMultishot apart,
// each volley diagonalBulletCount directions angleOffset apart, each
// direction a row of doubleShootCount bullets offsetDoubleshot apart across
// the spawn point. Several bullet routines may overlap when the period is
// short. The loop's waits are in game time, so it stands still at a time
// scale of 0; the game manager's pause-all does not touch it.
//
// Numbers. currentInfo is the gun's private copy of its catalogue entry;
// the abilities change its damage, period and critical values (percentages
// compound), and a change of gun carries the damage and period factors over
// to the new entry while the critical values start again from it.
//
// Everything the scene wires may be missing (a bare gun in a tool or test
// scene): every step skips what it has not got. Steady firing allocates
// nothing once the pools are warm: routines come from the routine pool, the
// skeleton's entries and the bullets and effects are pooled.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/combat/GunInfo.h"
#include "game/core/GameEventBus.h"

namespace engine {
class Camera2D;
class SkeletonAnimation;
class Transform;
struct EventData;
}  // namespace engine

namespace game {

class AimJoystick;
class BaseBullet;
class BaseEnemy;
class CharacterController;
class MultiEffectFxPooling;
class PlayerBulletActivePooling;

class BaseGun : public engine::Component {
 public:
  // The event of the shoot animation that releases the bullets.
  static constexpr const char* kFireEvent = "Fire";
  static constexpr float kResetAngleDuration = 0.5f;
  // The turning-speed multiplier never exceeds this, however far the finger goes.
  static constexpr float kMaxScalerRadius = 100.0f;

  // Mounts a gun. On a change (isChangeGun) the damage and period factors
  // the abilities built up carry over, the bullet counts stay and the new
  // gun points where the old one did; otherwise the counts start again.
  virtual void InitInfo(const GunInfo& info, bool isChangeGun);
  // Turns the pivot back to 0 degrees over 0.5 s, the short way round.
  void ResetAngleShoot();
  // Pivot at 0 degrees and the aim points at their rest position, at once.
  void ResetAngleShootImmediate();
  // Turns the gun at once towards `enemy` (nothing without one).
  void AutoRotateByEnemy(BaseEnemy* enemy);
  // The same towards a point (a boss's head).
  void AutoRotateToward(const engine::Vector3& point);
  // A train-gun bullet hit something at `pos`.
  void ShowImpactFx(const engine::Vector3& pos);

  // ---- ability hooks (each works on the value the previous call left)
  void ChangeBaseDamagePercent(float percent);
  void ChangeShootDurationPercent(float percent);
  void ChangeCritPercent(float percent);
  void ChangeDamageCritPercent(float percent);
  void ChangeMultiShootCount(int count);
  void ChangeDouBulletCount(int count);
  void ChangeDiagonalBulletCount(int count, float offset);

  int MultiShootCount() const { return multiShootCount; }
  int DoubleShootCount() const { return doubleShootCount; }
  int DiagonalBulletCount() const { return diagonalBulletCount; }
  float AngleOffset() const { return angleOffset; }
  // The fire loop is running.
  bool IsShooting() const;
  AimJoystick* Joystick() const { return joystick; }
  // The aim pivot (ikMove's parent), or nullptr.
  engine::Transform* Pivot() const;

  // One joystick step of the aim: from the pivot's angle `current` towards
  // `target` by the fraction t (clamped to 0..1) the short way round; an
  // angle that falls strictly between maxAngle and minAngle (a range that
  // wraps through 0) is aimed instead at the replacement target on the side
  // of the range the target is nearer to, widened by twice extraAngle.
  static float AimStep(float current, float target, float t, float minAngle, float maxAngle, float extraAngle);
  // From `current` towards `target` by t (clamped to 0..1), the short way round.
  static float LerpAngle(float current, float target, float t);

  // ---- scene values
  const GunInfo* gunInfo = nullptr;  // the catalogue entry mounted
  GunInfo currentInfo;               // the copy the gun fires with
  float offsetZ = 0.0f;              // degrees added to every aim angle
  engine::Transform* spawnBulletTran = nullptr;
  engine::Transform* spawnMuzzle = nullptr;
  std::vector<engine::Transform*> handPoses;
  std::string shootAnim = "Fire";
  std::string idleAnim = "Idle";
  float speed = 1.0f;
  // The aim's allowed range; widened by the joystick's extraAngle when the gun takes it.
  float minAngle = 0.0f;
  float maxAngle = 360.0f;
  float scalerRadius = 0.0f;
  engine::Transform* ikMove = nullptr;
  engine::Transform* ikControl = nullptr;
  engine::Transform* resetPos = nullptr;
  float minDistance = 0.0f;
  // When set, the joystick does not turn the gun: the level flow aims it.
  bool isAutoControlGun = false;
  // How many mounts were changes of gun.
  int changeCount = 0;

 protected:
  // Abstract: the train carries a Gun.
  BaseGun() = default;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void TakeJoystick();
  void TakePools();
  // Removes the gun's animation-event listener, if any, and adds it again.
  void ListenToSkeleton();
  void StopListeningToSkeleton();
  void MoveIkControlToIkMove() const;
  void StartShoot();
  void StopShoot();
  void OnAnimationEvent(const engine::EventData& event);
  void SpawnVolley(float centring);
  engine::Routine FireLoop();
  engine::Routine ShootBullets();

  AimJoystick* joystick = nullptr;
  PlayerBulletActivePooling* bulletPooling = nullptr;
  MultiEffectFxPooling* muzzlePooling = nullptr;
  MultiEffectFxPooling* impactPooling = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
  CharacterController* character = nullptr;
  engine::Camera2D* cam = nullptr;
  engine::RoutineHandle waitForShootingIE;
  int multiShootCount = 1;
  int doubleShootCount = 1;
  int diagonalBulletCount = 1;
  float angleOffset = 0.0f;
  BaseBullet* baseBullet = nullptr;
  BaseBullet* oldBullet = nullptr;

  engine::AnimationState::ListenerId eventListener = 0;
  EventListenerHandle startShootListener;
  EventListenerHandle stopShootListener;
};

}  // namespace game
