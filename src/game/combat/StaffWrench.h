// The wrench man of the repair crew: walks straight to his working spot beside
// the train and back to the waiting spot, where he faces right and waves.
#pragma once

#include "game/combat/BaseStaff.h"

namespace game {

class StaffWrench : public BaseStaff {
 public:
  void MoveToTrain() override;
  void SetUpInHome() override;
  void LeaveFromTrain() override;

};

}  // namespace game
