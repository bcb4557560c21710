/*
 * Reads the gun section of the scene file over values that already hold defaults, then checks
 * those values against the skeletons. Each read passes the current value as its fallback, so a key
 * left out of the file changes nothing. ReadGunSceneValues looks at the JSON alone, while
 * CheckGunSceneSkeletons needs a loaded library and works on the finished values. Both collect
 * messages instead of stopping at the first problem.
 */
#include "game/combat/GunSceneValues.h"

#include <optional>
#include <string_view>

#include "engine/anim/SkeletonLibrary.h"
#include "game/combat/GunType.h"
#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

constexpr std::size_t kMaxHandPoses = 8;

// A size: both sides above 0.
engine::Vector3 ReadSize(JsonFields& f, std::string_view key, const engine::Vector3& fallback) {
  // Only a size written in the file is tested, so a missing key doesn't blame the fallback. The z
  // part is not looked at: [260, 260, 0] passes.
  const engine::Vector3 size = f.Vector(key, fallback);
  if (f.Has(key) && !(size.x > 0.0f && size.y > 0.0f)) {
    f.Error(key, "both sides must be > 0");
  }
  return size;
}

// Takes the gun's reader and not the root, because the joystick section is nested inside the gun
// section.
void ReadJoystick(JsonFields& gun, AimJoystickSceneValues& out) {
  JsonFields f = gun.Object("joystick");
  out.extraAngle = f.Float("extraAngle", out.extraAngle, 0.0f, 90.0f);
  out.handleRange = f.Float("handleRange", out.handleRange, 0.0f, 2.0f);
  out.deadZone = f.Float("deadZone", out.deadZone, 0.0f, 0.99f);
  out.restPosition = f.Vector("restPosition", out.restPosition);
  out.backgroundSize = ReadSize(f, "backgroundSize", out.backgroundSize);
  out.handleSize = ReadSize(f, "handleSize", out.handleSize);
  out.backgroundSprite = f.Name("backgroundSprite", out.backgroundSprite);
  out.handleSprite = f.Name("handleSprite", out.handleSprite);
  f.RejectUnknown();
}

}  // namespace

void ReadGunSceneValues(JsonFields& root, std::vector<std::string>& errors, GunSceneValues& out) {
  (void)errors;
  JsonFields gun = root.Object("gun");
  out.skeleton = gun.Name("skeleton", out.skeleton);
  out.shootAnim = gun.Name("shootAnim", out.shootAnim);
  out.idleAnim = gun.Name("idleAnim", out.idleAnim);
  out.offsetZ = gun.Float("offsetZ", out.offsetZ, -360.0f, 360.0f);
  out.speed = gun.Float("speed", out.speed, 0.01f, 1000.0f);
  out.minAngle = gun.Float("minAngle", out.minAngle, -360.0f, 720.0f);
  out.maxAngle = gun.Float("maxAngle", out.maxAngle, -360.0f, 720.0f);
  out.minDistance = gun.Float("minDistance", out.minDistance, 0.0f, 100.0f);
  out.pivotPos = gun.Vector("pivotPos", out.pivotPos);
  out.ikMovePos = gun.Vector("ikMovePos", out.ikMovePos);
  out.resetPos = gun.Vector("resetPos", out.resetPos);
  out.spawnBulletPos = gun.Vector("spawnBulletPos", out.spawnBulletPos);
  out.spawnMuzzlePos = gun.Vector("spawnMuzzlePos", out.spawnMuzzlePos);
  out.spawnAngle = gun.Float("spawnAngle", out.spawnAngle, -360.0f, 360.0f);
  // Without the key the existing grip points stay. With it the list is replaced as a whole, so an
  // empty array leaves the gun with no grip points.
  if (const nlohmann::json* poses = gun.Array("handPoses")) {
    out.handPoses.clear();
    for (std::size_t i = 0; i < poses->size(); ++i) {
      const std::optional<engine::Vector3> point = ParsePoint((*poses)[i]);
      if (!point) {
        gun.Error("handPoses[" + std::to_string(i) + "]", "must be [x, y] or [x, y, z] with coordinates within 1e6");
        // A bad point is skipped so that the later ones are still checked. The message uses the
        // position in the file: a faulty second point is reported as handPoses[1].
        continue;
      }
      out.handPoses.push_back(*point);
    }
    // Counts the entries in the file, not the points accepted, so nine entries are refused even if
    // one of them was also malformed. The points read so far stay in out; the caller has to
    // discard it when there are errors.
    if (poses->size() > kMaxHandPoses) {
      gun.Error("handPoses", "holds at most " + std::to_string(kMaxHandPoses) + " grip points, found " +
                                 std::to_string(poses->size()));
    }
  }
  ReadJoystick(gun, out.joystick);
  gun.RejectUnknown();
}

// Any gun in the catalogue may be mounted on the same Gun, which has one idle and one shoot
// animation name. That is why every gun skeleton is checked for both names, and not just the
// starting one.
void CheckGunSceneSkeletons(const GunSceneValues& values, const engine::SkeletonLibrary& skeletons,
                            std::vector<std::string>& problems) {
  const std::string path = std::string(kSceneFileName) + ": gun.";
  if (skeletons.Find(values.skeleton) == nullptr) {
    problems.push_back(path + "skeleton: no skeleton \"" + values.skeleton + "\" in skeletons.json");
  }
  // Starts at 1 because entry 0 is the None placeholder. The name AF1, for example, leads to the
  // skeleton Gun_AF1.
  for (std::size_t id = 1; id < kGunTypeNames.size(); ++id) {
    const std::string name = "Gun_" + std::string(kGunTypeNames[id]);
    const auto data = skeletons.Find(name);
    // A gun without a skeleton in the library is passed over here; only the starting skeleton is
    // required to exist.
    if (data == nullptr) {
      continue;
    }
    if (data->FindAnimation(values.idleAnim) == nullptr) {
      problems.push_back(path + "idleAnim: skeleton \"" + name + "\" has no animation \"" + values.idleAnim + "\"");
    }
    const engine::AnimationData* shoot = data->FindAnimation(values.shootAnim);
    if (shoot == nullptr) {
      problems.push_back(path + "shootAnim: skeleton \"" + name + "\" has no animation \"" + values.shootAnim + "\"");
      // Without the animation there are no events to look through, so the check moves on to the
      // next gun.
      continue;
    }
    // One matching event is enough, wherever it stands among the animation's events; the name must
    // match exactly, including case.
    bool fires = false;
    for (const engine::EventData& event : shoot->events) {
      fires = fires || event.name == "Fire";
    }
    if (!fires) {
      problems.push_back(path + "shootAnim: animation \"" + values.shootAnim + "\" of skeleton \"" + name +
                         "\" raises no \"Fire\" event, so the gun would never shoot");
    }
  }
}

}  // namespace game
