// The crew's values as the level scene sets them (data/scene.json, "crew"):
// for the gunner and the driver their skeletons, animation names, magazine,
// stand point, speeds, jumps and station spots; for the driver also his
// grenades (their damage is the crew weapon table's BazookaGrenade) and rocket angles; for the gun handler his poses and station
// walk; and the mine cart that brings the driver. Positions called "pos" are
// relative to the train (they are the train's children in the scene); the
// muzzle and throw points are relative to the fighter. Every field is
// required in the file: the values live there only (a scene built in code
// starts from zeros and empty names, and tests take the shipped section).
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
  std::string idleAnim;
  std::string idleWithIKAnim;
  std::string moveAnim;
  std::string fallAnim;
  std::string fireAnim;
  std::string jumpUpAnim;
  std::string jumpDownAnim;
  std::string reloadAnim;
  std::string scareAnim;
  std::string surpriseAnim;
  std::string winAnim;
  std::string loseAnim;
  std::string deathAnim;
  std::string idleWithEggAnim;
  std::string moveWithEggAnim;
  std::string jumpUpWithEggAnim;
  std::string jumpDownWithEggAnim;
  std::string surpriseEggAnim;
  std::string scareEggAnim;
  std::string fallEggAnim;
  std::string deathEggAnim;
  std::string winEggAnim;
};

struct ImpostorSceneValues {
  std::string skeleton;
  ImpostorAnimNames anims;
  int bulletCount = 0;
  int startPosIndex = 0;  // 1-based into the train's aiPoses
  float speedNormalMove = 0.0f;
  float speedBoostMove = 0.0f;
  float speedMove = 0.0f;
  float jumpPower = 0.0f;
  float jumpDuration = 0.0f;
  engine::Vector3 jumpPosWithTrain{};  // from the train's driving point
  engine::Vector3 jumpDownPos{};       // his ground spot at a station
  engine::Vector3 moveToJump{};        // where he jumps off and on
  engine::Vector3 muzzle{};            // from the fighter
  float scale = 0.0f;
};

struct DriverSceneValues {
  ImpostorSceneValues fighter;
  engine::Vector3 offsetIk{};
  engine::Vector3 throwPos{};  // from the driver
  engine::Vector3 offsetGrenade{};
  float throwGrenadeAngle = 0.0f;
  float throwForceRate = 0.0f;
  float minThrowAngle = 0.0f;
  float maxThrowAngle = 0.0f;
  std::string throwGrenadeAnim;
  std::string climbAnim;
  std::string jumpClimbAnim;
  std::string takeGun;
  std::string noGun;
  std::string egg;
};

struct GunHandlerSceneValues {
  std::string skeleton;
  std::string idleAnim;
  std::string moveAnim;
  std::string holdOnAnim;
  std::string dieAnim;
  std::string shootAnim;
  std::string jumpUpAnim;
  std::string jumpDownAnim;
  std::string upgradeTakeAnim;
  std::string upgradeLeaveAnim;
  std::string upgradeIdleAnim;
  float jumpPower = 0.0f;
  float jumpDuration = 0.0f;
  engine::Vector3 originPos{};
  engine::Vector3 jumpDownPos{};
  engine::Vector3 moveToJump{};
  float speedMove = 0.0f;
  int handCount = 0;  // at least the grip points of every gun
};

struct MineCartSceneValues {
  std::string skeleton;
  float offsetWithTrain = 0.0f;
  float speedBase = 0.0f;  // units per second towards the train
  engine::Vector3 colliderSize{};
  engine::Vector3 driverPos{};  // where the driver rides, from the cart
  // The strip of ground ahead of the cart where his grenades burst ("MineCartGround").
  engine::Vector3 groundOffset{};
  engine::Vector3 groundSize{};
  int shakeLoops = 0;
  float breakFxTime = 0.0f;
};

struct CrewSceneValues {
  ImpostorSceneValues gunner;
  DriverSceneValues driver;
  GunHandlerSceneValues gunHandler;
  MineCartSceneValues mineCart;
};

class JsonFields;
// Reads "crew" into `out`; messages go to `errors`.
void ReadCrewSceneValues(JsonFields& root, std::vector<std::string>& errors, CrewSceneValues& out);
// Every animation the crew values name must be on its skeleton.
void CheckCrewSkeletons(const CrewSceneValues& crew, const engine::SkeletonLibrary& skeletons,
                        std::vector<std::string>& problems);

}  // namespace game
