#include "game/train/TrainController.h"

#include "engine/core/SceneObject.h"
#include "game/train/TrainMovement.h"

namespace game {

void TrainController::SetIdleAnimStopBeforeGate() {
  isStandingBeforeGate = true;
  Movement().StopSmokeFly();
}

TrainMovement& TrainController::Movement() {
  if (movement == nullptr) {
    movement = Object().GetComponent<TrainMovement>();
    if (movement == nullptr) {
      movement = &Object().AddComponent<TrainMovement>();
    }
  }
  return *movement;
}

}  // namespace game
