// The driver: from level 3 on he rides a mine cart behind the train throwing
// grenades at a spot ahead of the cart, climbs aboard when the cart reaches
// the train, takes his bazooka and from then on fires rockets in arcs at
// ranged enemies (else at the boss's head). He fetches an egg left on the
// ground at a wave's end. His presence is what the level flow tests
// (Driver::Instance() is null while he has not joined).
//
//   in the cart (isThrow) -> jump to the ladder -> climb -> walk to his
//   place -> take the gun (armed) -> firing / hopping off and on at stations /
//   fetching eggs -> dead with the train
#pragma once

#include <functional>

#include "game/combat/ImpostorAIBase.h"
#include "game/core/Singleton.h"

namespace game {

class Driver : public ImpostorAIBase {
 public:
  static Driver* Instance() { return SelfInstance<Driver>::Get(); }

  void ConfigureDriver(const DriverSceneValues& values, const ImpostorGunInfo& gun, const ImpostorGunInfo& grenade);

  void KillDie() override {}
  void Shoot() override;
  void ThrowGrenade() override;
  void Death() override;
  void JumpDownDelayUpgrade(bool isImmediate) override;
  void JumpUpToTrain() override;

  void SetAnimThrowGrenade();
  void ChangeParentAndPrepareJumpToTrain();
  void MoveToClaimEgg(std::function<void()> completeAction);

  // The launch velocity that lands a body fired from `from` at angle
  // `angleDeg` (above the horizontal) on `to` under gravity `g` (negative);
  // speed 0 when no real speed reaches it. Mirrored to the side of `to`.
  static engine::Vector2 LaunchVelocity(const engine::Vector3& from, const engine::Vector3& to, float angleDeg,
                                        float g);

  engine::Transform* target = nullptr;
  engine::Vector3 offsetIk{};
  engine::Transform* throwPos = nullptr;
  int grenadeDamage = 0;
  ImpostorGunInfo grenadeInfo;
  std::string throwGrenadeAnim = "Throw_Grenade";
  engine::Vector2 shootVec{};
  float throwAngle = 45.0f;
  float spdVec = 0.0f;
  float throwGrenadeAngle = 30.0f;
  float throwForceRate = 2.0f;
  engine::Vector3 offsetGrenade{};
  float minThrowAngle = 15.0f;
  float maxThrowAngle = 80.0f;
  std::string climbAnim = "Climb";
  std::string jumpClimbAnim = "Jump_Climb";
  std::string takeGun = "Take_Gun";
  std::string noGun = "_Nogun";
  std::string egg = "_Egg";

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void UpdateAim() override;
  void TurnMuzzle() override;

 private:
  void AimAt(const engine::Vector3& point);
  void ClimbLadder();
  std::string Nogun(const std::string& base) const { return base + noGun; }
  std::string Egg(const std::string& base) const { return base + egg; }

  bool isThrow = false;
  // What the egg fetch calls once the driver is back at his place.
  std::function<void()> claimEggDone_;
};

}  // namespace game
