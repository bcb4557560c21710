// The crew's values as the level scene sets them (data/scene.json, "crew"):
// for the gunner and the driver their skeletons, animation names, magazine,
// stand point, speeds, jumps and station spots; for the driver also his
// grenades (their damage is the crew weapon table's BazookaGrenade) and rocket angles; for the gun handler his poses and station
// walk; and the mine cart that brings the driver. Positions called "pos" are
// relative to the train (they are the train's children in the scene); the
// muzzle and throw points are relative to the fighter. The defaults are the
// shipped scene's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

// The animation names of one armed fighter and of his egg poses.
struct ImpostorAnimNames {
  std::string idleAnim = "Idle";
  std::string idleWithIKAnim = "Idle_IK";
  std::string moveAnim = "Move";
  std::string fallAnim = "Fall";
  std::string fireAnim = "Fire";
  std::string jumpUpAnim = "JumpUp";
  std::string jumpDownAnim = "JumpDown";
  std::string reloadAnim = "Reload";
  std::string scareAnim = "Scare";
  std::string surpriseAnim = "Surprise";
  std::string winAnim = "Win";
  std::string loseAnim = "Lose";
  std::string deathAnim = "Death";
  std::string idleWithEggAnim = "Idle_Egg";
  std::string moveWithEggAnim = "Move_Egg";
  std::string jumpUpWithEggAnim = "JumpUp_Egg";
  std::string jumpDownWithEggAnim = "JumpDown_Egg";
  std::string surpriseEggAnim = "Surprise_Egg";
  std::string scareEggAnim = "Scare_Egg";
  std::string fallEggAnim = "Fall_Egg";
  std::string deathEggAnim = "Death_Egg";
  std::string winEggAnim = "Win_Egg";
};

struct ImpostorSceneValues {
  std::string skeleton;
  ImpostorAnimNames anims;
  int bulletCount = 5;
  int startPosIndex = 1;  // 1-based into the train's aiPoses
  float speedNormalMove = 4.0f;
  float speedBoostMove = 7.0f;
  float speedMove = 3.0f;
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
  engine::Vector3 jumpPosWithTrain{-2.6f, -1.3f, 0.0f};  // from the train's driving point
  engine::Vector3 jumpDownPos{-3.4f, -1.3f, 0.0f};       // his ground spot at a station
  engine::Vector3 moveToJump{-2.3f, 1.6f, 0.0f};         // where he jumps off and on
  engine::Vector3 muzzle{0.35f, 0.45f, 0.0f};            // from the fighter
  float scale = 1.0f;
};

struct DriverSceneValues {
  ImpostorSceneValues fighter;
  engine::Vector3 offsetIk{0.0f, 0.3f, 0.0f};
  engine::Vector3 throwPos{0.2f, 0.7f, 0.0f};  // from the driver
  engine::Vector3 offsetGrenade{1.5f, -0.8f, 0.0f};
  float throwGrenadeAngle = 30.0f;
  float throwForceRate = 2.0f;
  float minThrowAngle = 15.0f;
  float maxThrowAngle = 80.0f;
  std::string throwGrenadeAnim = "Throw_Grenade";
  std::string climbAnim = "Climb";
  std::string jumpClimbAnim = "Jump_Climb";
  std::string takeGun = "Take_Gun";
  std::string noGun = "_Nogun";
  std::string egg = "_Egg";
};

struct GunHandlerSceneValues {
  std::string skeleton = "GunHandler";
  std::string idleAnim = "Idle";
  std::string moveAnim = "Move";
  std::string holdOnAnim = "HoldOn";
  std::string dieAnim = "Die";
  std::string shootAnim = "Shoot";
  std::string jumpUpAnim = "JumpUp";
  std::string jumpDownAnim = "JumpDown";
  std::string upgradeTakeAnim = "Upgrade_Take";
  std::string upgradeLeaveAnim = "Upgrade_Leave";
  std::string upgradeIdleAnim = "Upgrade_Idle";
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
  engine::Vector3 originPos{-0.3f, 1.5f, 0.0f};
  engine::Vector3 jumpDownPos{1.6f, -1.3f, 0.0f};
  engine::Vector3 moveToJump{1.8f, 1.5f, 0.0f};
  float speedMove = 5.0f;
  int handCount = 3;  // at least the grip points of every gun
};

struct MineCartSceneValues {
  std::string skeleton = "MineCart";
  float offsetWithTrain = -0.5f;
  float speedBase = 1.0f;  // units per second towards the train
  engine::Vector3 colliderSize{1.8f, 1.0f, 0.0f};
  engine::Vector3 driverPos{0.0f, 0.5f, 0.0f};  // where the driver rides, from the cart
  // The strip of ground ahead of the cart where his grenades burst ("MineCartGround").
  engine::Vector3 groundOffset{5.0f, -0.9f, 0.0f};
  engine::Vector3 groundSize{8.0f, 0.4f, 0.0f};
  int shakeLoops = 3;
  float breakFxTime = 1.0f;
};

struct CrewSceneValues {
  ImpostorSceneValues gunner;
  DriverSceneValues driver;
  GunHandlerSceneValues gunHandler;
  MineCartSceneValues mineCart;

  CrewSceneValues();
};

class JsonFields;
// Reads "crew" into `out`; messages go to `errors`.
void ReadCrewSceneValues(JsonFields& root, std::vector<std::string>& errors, CrewSceneValues& out);
// Every animation the crew values name must be on its skeleton.
void CheckCrewSkeletons(const CrewSceneValues& crew, const engine::SkeletonLibrary& skeletons,
                        std::vector<std::string>& problems);

}  // namespace game
