// The hammer man of the repair crew: walks straight to his working spot beside
// the train and back to the waiting spot, where he faces right and waves.
// His hammer also rings once more whenever a work animation ends (replaced
// or stopped): the last blow lands as he lowers it.
#pragma once

#include "game/combat/BaseStaff.h"

namespace game {

class StaffHammer : public BaseStaff {
 public:
  void MoveToTrain() override;
  void SetUpInHome() override;
  void LeaveFromTrain() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int endListener_ = 0;
};

}  // namespace game
