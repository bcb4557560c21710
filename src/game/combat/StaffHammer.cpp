/*
 * Walks straight to work and back, and rings the work sound when a work animation ends. The
 * listener captures this object, so it is removed again on destruction.
 */
#include "game/combat/StaffHammer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"

namespace game {

void StaffHammer::OnCreate() {
  BaseStaff::OnCreate();
  if (skeleton != nullptr) {
    endListener_ = skeleton->State().AddEndListener([this](engine::TrackEntry& entry) {
      // Ends of other animations arrive here too and are filtered out by name.
      if (entry.AnimationName() == fixAnim) {
        PlayFixSound();
      }
    });
  }
}

void StaffHammer::OnDestroy() {
  if (skeleton != nullptr && endListener_ != 0) {
    skeleton->State().RemoveListener(endListener_);
    endListener_ = 0;
  }
  BaseStaff::OnDestroy();
}

void StaffHammer::MoveToTrain() {
  WalkTo(targetFix, [this] { Fix(); });
}

void StaffHammer::SetUpInHome() {
  BaseStaff::SetUpInHome();
  // Placed on his spot directly, with no walk.
  StandAt(targetFix);
  Face(true);
  Fix();
}

void StaffHammer::LeaveFromTrain() {
  BaseStaff::LeaveFromTrain();
  WalkTo(WaitSpot(), [this] {
    Face(true);
    SetWaveHand();
  });
}

}  // namespace game
