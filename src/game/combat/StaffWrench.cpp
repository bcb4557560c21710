/*
 * Starts work or the wave from the walk's completion callback, so neither begins before he has
 * arrived.
 */
#include "game/combat/StaffWrench.h"

namespace game {

void StaffWrench::MoveToTrain() {
  WalkTo(targetFix, [this] { Fix(); });
}

void StaffWrench::SetUpInHome() {
  BaseStaff::SetUpInHome();
  Face(false);
}

void StaffWrench::LeaveFromTrain() {
  BaseStaff::LeaveFromTrain();
  WalkTo(WaitSpot(), [this] {
    Face(true);
    SetWaveHand();
  });
}

}  // namespace game
