// The train gun's scene values (data/scene.json, section "gun"): where its
// aim pivot, aim arm, rest point, spawn points and grip points sit, its aim
// limits and turning speed, its animation names and starting skeleton, and
// the look and feel of the joystick that aims it (nested "joystick").
//
// Points of the aim arm (ikMove, spawn points, grip points) are local to the
// aim pivot, so they turn with it; the pivot and the rest point are local to
// the gun's object. The defaults are the shipped values, so a test scene
// without data builds the same gun as the game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

struct AimJoystickSceneValues {
  // Degrees the gun widens its aim range by on each side.
  float extraAngle = 5.0f;
  float handleRange = 1.0f;
  float deadZone = 0.0f;
  // Where the hidden base rests: canvas units from the touch area's centre.
  engine::Vector3 restPosition{-620.0f, -260.0f, 0.0f};
  engine::Vector3 backgroundSize{260.0f, 260.0f, 0.0f};
  engine::Vector3 handleSize{110.0f, 110.0f, 0.0f};
  std::string backgroundSprite = "joystick_bg";
  std::string handleSprite = "joystick_handle";
};

struct GunSceneValues {
  // The look the gun shows before a gun is mounted.
  std::string skeleton = "Gun_AF1";
  std::string shootAnim = "Fire";
  std::string idleAnim = "Idle";
  float offsetZ = 0.0f;
  float speed = 6.0f;
  // Before the joystick's widening: a turn that would end strictly inside the
  // band (maxAngle, minAngle) is sent round the other way instead (the
  // replacement target can itself lead into the band on a far drag).
  float minAngle = 290.0f;
  float maxAngle = 250.0f;
  float minDistance = 0.5f;
  engine::Vector3 pivotPos{0.0f, 0.0f, 0.0f};
  engine::Vector3 ikMovePos{1.2f, 0.0f, 0.0f};
  engine::Vector3 resetPos{1.2f, 0.0f, 0.0f};
  engine::Vector3 spawnBulletPos{1.1f, 0.05f, 0.0f};
  engine::Vector3 spawnMuzzlePos{1.15f, 0.05f, 0.0f};
  // The spawn points' own turn about z, degrees. Bullets take their course
  // from the muzzle's angle and fly along right x dirBullet; the shipped
  // bullets fly with dirBullet -1 (so that a bounce, which points right from
  // the new target to the bullet, heads for the target), hence points turned
  // by 180. The bullet point turns with the muzzle so that a double shot's
  // row, laid out along the bullets' own y, stays centred on it.
  float spawnAngle = 180.0f;
  std::vector<engine::Vector3> handPoses{{0.15f, -0.1f, 0.0f}, {0.55f, -0.05f, 0.0f}};
  AimJoystickSceneValues joystick;
};

// Reads this feature's sections of scene.json from the root object (strict:
// every field named, messages collected in `errors`; on any problem the
// caller keeps the old values).
void ReadGunSceneValues(JsonFields& root, std::vector<std::string>& errors, GunSceneValues& out);
// The starting skeleton must exist; every gun skeleton ("Gun_<gun id name>")
// present must have the idle animation and a shoot animation that raises
// "Fire", or that gun would never release a bullet.
void CheckGunSceneSkeletons(const GunSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems);

}  // namespace game
