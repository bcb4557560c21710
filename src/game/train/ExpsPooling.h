// The experience seeds' pool: scatter at deaths, pull to the train at a
// wave's end, count arrivals. The seeds themselves arrive with the
// experience feature; what is here is the pull's contract with the level
// flow: it resets the levels counted for this pull and, when the last seed
// has arrived, either offers the ability choices or goes on to the next wave.
// A pull with no seed at all completes at once, so the level goes on.
#pragma once

#include "engine/core/Component.h"

namespace game {

class ExpsPooling : public engine::Component {
 public:
  void RespawnAllAndMoveToTrain();
  // One seed arrived at the train.
  void MoveToTrainComplete();

  int expMoveToTrainCount = 0;
  int pullCount = 0;
};

}  // namespace game
