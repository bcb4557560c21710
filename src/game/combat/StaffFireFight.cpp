/*
 * Builds the climb and the way back as nested completion callbacks, so each leg starts only when
 * the one before it has ended, and Fix runs after the last walk. The points and jump values must
 * be set by Configure before a route starts.
 */
#include "game/combat/StaffFireFight.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/combat/StaffSceneValues.h"

namespace game {

void StaffFireFight::Configure(const StaffSceneValues& values) {
  BaseStaff::Configure(values);
  targetToJump = values.targetToJump;
  targetJump = values.targetJump;
  targetJumpHead = values.targetJumpHead;
  targetJumpRoof = values.targetJumpRoof;
  jumpPower = values.jumpPower;
  jumpDuration = values.jumpDuration;
}

void StaffFireFight::MoveToTrain() {
  WalkTo(targetToJump, [this] {
    JumpTo(targetJump, jumpPower, jumpDuration, [this] {
      Face(true);
      JumpTo(targetJumpHead, jumpPower, jumpDuration, [this] {
        Face(false);
        JumpTo(targetJumpRoof, jumpPower, jumpDuration, [this] { WalkTo(targetFix, [this] { Fix(); }); });
      });
    });
  });
}

void StaffFireFight::SetUpInHome() {
  BaseStaff::SetUpInHome();
  Face(false);
}

void StaffFireFight::LeaveFromTrain() {
  BaseStaff::LeaveFromTrain();
  // With targetToJump.x at 5 he lands at x 3. This jump has its own fixed duration and ignores
  // jumpDuration.
  const engine::Vector3 landing{targetToJump.x - kLeaveJumpShortX, targetToJump.y, 0.0f};
  JumpTo(landing, kLeaveJumpPowerRate * jumpPower, kLeaveJumpDuration, [this] {
    StopFixFx();
    WalkTo(WaitSpot(), [this] {
      Face(true);
      if (skeleton != nullptr) {
        skeleton->SetAnimation(0, idleAnim, true);
      }
    });
  });
}

}  // namespace game
