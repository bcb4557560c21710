// The strip of wave and checkpoint markers with its arrow: one marker per
// wave of every checkpoint plus one per station, advanced by NextPoint.
// So far it counts; the markers and the arrow arrive with the HUD.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TrainWaveProcess : public engine::Component {
 public:
  // Builds the strip for `markerCount` markers and puts the arrow on the first.
  void SetUp(int markerCount) {
    totalPoints = markerCount;
    currentPoint = 0;
  }
  // The current marker is passed; the arrow moves on unless it was the last.
  void NextPoint() {
    if (currentPoint < totalPoints) {
      currentPoint += 1;
    }
  }
  int totalPoints = 0;
  int currentPoint = 0;
};

}  // namespace game
