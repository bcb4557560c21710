#include "game/combat/StaffWeld.h"

#include "game/combat/StaffSceneValues.h"

namespace game {

void StaffWeld::Configure(const StaffSceneValues& values) {
  BaseStaff::Configure(values);
  targetToJump = values.targetToJump;
  targetJump = values.targetJump;
  jumpPower = values.jumpPower;
  jumpDuration = values.jumpDuration;
}

void StaffWeld::MoveToTrain() {
  WalkTo(targetToJump, [this] {
    JumpTo(targetJump, jumpPower, jumpDuration, [this] {
      // The last steps along the train ease in and out, as he settles at the seam.
      WalkTo(targetFix, [this] { Fix(); }, true);
    });
  });
}

void StaffWeld::SetUpInHome() {
  BaseStaff::SetUpInHome();
  Face(true);
}

void StaffWeld::LeaveFromTrain() {
  BaseStaff::LeaveFromTrain();
  JumpTo(targetToJump, jumpPower, jumpDuration, [this] {
    StopFixFx();
    WalkTo(WaitSpot(), [this] {
      Face(true);
      SetWaveHand();
    });
  });
}

}  // namespace game
