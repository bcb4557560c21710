// The fire fighter of the repair crew: the longest climb. He walks to the
// foot of the train, jumps onto it, turns and jumps up to the engine's
// head, turns back and jumps onto the roof, and walks to his spot to hose
// the train down. Off the train he takes one big jump clear of it, lands
// two units short of where he first jumped from, walks to the waiting spot
// and stands there facing right, idle.
#pragma once

#include "game/combat/BaseStaff.h"

namespace game {

class StaffFireFight : public BaseStaff {
 public:
  // The big jump off: this many times jumpPower high, this long.
  static constexpr float kLeaveJumpPowerRate = 3.0f;
  static constexpr float kLeaveJumpDuration = 0.7f;
  static constexpr float kLeaveJumpShortX = 2.0f;

  void Configure(const StaffSceneValues& values) override;
  void MoveToTrain() override;
  void SetUpInHome() override;
  void LeaveFromTrain() override;

  engine::Vector3 targetToJump{};
  engine::Vector3 targetJump{};
  engine::Vector3 targetJumpHead{};
  engine::Vector3 targetJumpRoof{};
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
};

}  // namespace game
