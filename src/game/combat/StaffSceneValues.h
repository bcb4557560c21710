// The repair crew's values as the level scene sets them (data/scene.json,
// "staffs"): one entry per crew member, in the order the station calls
// them. Each names its kind (the route onto and off the train), its
// skeleton and animation names, the event in the work animation at which
// the work sound and the sparks fire, the work sound (optional: a member
// without one works silently and throws no sparks), the sparks' effect
// object (optional), the side it enters from, its ranges of starting height
// and walking speed, and the route's points. Points are in world units with
// the train standing at the station (the crew are not the train's
// children: they walk in from the screen's edge and are left behind).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/audio/SingleSound.h"
#include "game/util/MinMax.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

enum class StaffKind { Hammer, Wrench, Weld, FireFight };

// "StaffHammer", ... as the data writes them.
std::string_view StaffKindName(StaffKind kind);

struct StaffSceneValues {
  StaffKind kind = StaffKind::Hammer;
  std::string skeleton;
  std::string idleAnim = "Idle";
  std::string moveAnim = "Move";
  std::string jumpUpAnim = "JumpUp";
  std::string jumpDownAnim = "JumpDown";
  std::string fixAnim = "Fix";
  std::string waveHandAnim;  // may be empty: the member keeps its last pose at the waiting spot
  std::string fixEvent = "Fix";
  SingleSound fixSound;      // an empty clip: silent work, no sparks
  std::string fixFx;         // name of the sparks' effect object; empty for none
  engine::Vector3 fixFxOffset{};  // where the sparks fly, from the member (along its facing)
  float fixFxDuration = 0.3f;
  int dir = 1;               // +1 enters from the right, -1 from the left
  MinMaxFloat posInitY{-2.0f, -2.0f};
  MinMaxFloat speedMove{2.0f, 2.0f};
  engine::Vector3 targetFix{};
  float moveToTrainDelay = 0.5f;
  engine::Vector3 waitPos{};
  // The climbers' points (welder: the first two; fire fighter: all four).
  engine::Vector3 targetToJump{};
  engine::Vector3 targetJump{};
  engine::Vector3 targetJumpHead{};
  engine::Vector3 targetJumpRoof{};
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
  float scale = 1.0f;
};

// Reads "staffs" ({ "members": [ ... ] }) into `out`; messages go to the reader's list.
void ReadStaffSceneValues(JsonFields& root, std::vector<std::string>& errors, std::vector<StaffSceneValues>& out);
// Every animation a member names is on its skeleton, and its fixEvent is an
// event of its fixAnim.
void CheckStaffSkeletons(const std::vector<StaffSceneValues>& staffs, const engine::SkeletonLibrary& skeletons,
                         std::vector<std::string>& problems);

}  // namespace game
