// What the two crew fighters share: the weapon and magazine, the shooting
// loop that runs while the train gun fires, the stumble, the death, the cheer
// at stations and the small movement helpers (stand, walk, jump, face).
//
// The shooting loop fires one shot per weapon period while a target exists:
// the fire animation's "Fire" event sends the bullet (Shoot), the magazine's
// last shot queues the reload, whose start refills it. The aim itself is the
// kinds' own per-frame step (UpdateAim), run only while the loop runs.
//
// A fighter's object carries the logic; its child "Body" carries the skeleton
// and is mirrored to face left, so the muzzle and the aim point (children of
// the fighter) keep their world meaning whichever way he faces. Walks and
// jumps are tweens under one id per fighter, so one kill stops his movement
// without touching the tweens of others.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/audio/SingleSoundFx.h"
#include "game/combat/CrewSceneValues.h"
#include "game/combat/ImpostorGunInfo.h"

namespace engine {
class SkeletonAnimation;
class Transform;
struct TrackEntry;
struct EventData;
}  // namespace engine

namespace game {

class BaseBoss;
class TrainController;

class ImpostorAIBase : public engine::Component {
 public:
  // Copies the editor values of the fighter's template.
  void Configure(const ImpostorSceneValues& values, const ImpostorGunInfo& gun);

  virtual void StartShoot();
  virtual void StopShoot();
  virtual void SetInitData();
  virtual void KillDie();
  virtual void Shoot();
  virtual void ThrowGrenade() {}
  virtual void PlaySoundShoot();
  virtual void Death() = 0;
  virtual void JumpDownDelayUpgrade(bool isImmediate) = 0;
  virtual void JumpUpToTrain() = 0;
  void Fall();
  void Win();

  bool IsReadyShoot() const { return isReadyShoot; }
  bool IsCanShoot() const { return isCanShoot; }
  std::string_view CurrentAnimation() const;
  bool IsCarryingEgg() const { return CurrentAnimation().find("Egg") != std::string_view::npos; }
  bool IsFacingRight() const;
  // On the train: a child of it, hearing the level flow's relays.
  bool IsAboard() const { return isAboard; }
  void PutAboard();
  void LeaveTrain();

  ImpostorGunInfo gunInfo;
  int bulletCount = 5;
  ImpostorAnimNames anims;
  int currentDamage = 0;
  engine::SkeletonAnimation* skeleton = nullptr;
  engine::Transform* spawnBulletTran = nullptr;
  engine::Transform* ikControl = nullptr;
  engine::Transform* enemyTarget = nullptr;
  BaseBoss* bossTarget = nullptr;
  bool isCanShoot = false;
  int bulletRemaining = 0;
  int startPosIndex = 1;
  int currentPosIndex = 1;
  float speedNormalMove = 4.0f;
  float speedBoostMove = 7.0f;
  bool isReadyShoot = false;
  SingleSoundFx shootSound = SingleSoundFx::GunnerYellowShoot;
  SingleSoundFx surpriseSound = SingleSoundFx::ImpostorSurprise;
  std::optional<SingleSoundFx> reloadSound;
  engine::Vector3 jumpPosWithTrain{};
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
  engine::Vector3 jumpDownPos{};
  engine::Vector3 moveToJump{};
  float speedMove = 3.0f;

 protected:
  bool isAboard = false;

  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

  virtual void OnAnimationEvent(std::string_view name);
  // The kind's aim step, every frame while the shooting loop runs.
  virtual void UpdateAim() = 0;
  bool HasLiveTarget() const;

  engine::TrackEntry* SetAnim(std::string_view name, bool loop);
  engine::TrackEntry* AddAnim(std::string_view name, bool loop);
  void Face(bool right);
  void StandAt(const engine::Vector3& worldPos);
  // World position of the train's stand point `index` (0-based, clamped), or the fighter's own.
  engine::Vector3 AiPos(int index) const;
  // A train-relative point in the world (the train's children in the scene).
  engine::Vector3 OnTrain(const engine::Vector3& local) const;
  TrainController* Train() const;
  void BoardTrain();
  engine::Tween WalkTo(const engine::Vector3& worldPos, float speed);
  engine::Tween JumpTo(const engine::Vector3& worldPos, float power, float duration);
  void KillMoves();
  const std::string& MoveId() const { return moveId_; }
  // Points the muzzle at the aim point: the kinds differ in the angle convention.
  virtual void TurnMuzzle();

 private:
  engine::Routine ShootLoop();
  engine::Routine StartShootNextFrame();

  engine::RoutineHandle waitForShootingIE;
  std::string moveId_;
  int eventListener_ = 0;
};

}  // namespace game
