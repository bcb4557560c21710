// The rail with checkpoint markers and the train icon, in the in-game screen.
// So far it records what the level flow tells it; the markers and the moving
// icon arrive with the HUD.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TrainProcessUi : public engine::Component {
 public:
  void Setup(int checkpointCount) {
    checkpoints = checkpointCount;
    setupCount += 1;
  }
  int checkpoints = 0;
  int setupCount = 0;
};

}  // namespace game
