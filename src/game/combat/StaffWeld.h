// The welder of the repair crew: walks to the foot of the train, jumps up
// onto it and walks on to his working spot; off the train he jumps back
// down to where he jumped from and walks to the waiting spot, where he faces
// right and waves.
#pragma once

#include "game/combat/BaseStaff.h"

namespace game {

class StaffWeld : public BaseStaff {
 public:
  void Configure(const StaffSceneValues& values) override;
  void MoveToTrain() override;
  void SetUpInHome() override;
  void LeaveFromTrain() override;

  engine::Vector3 targetToJump{};
  engine::Vector3 targetJump{};
  float jumpPower = 1.0f;
  float jumpDuration = 0.5f;
};

}  // namespace game
