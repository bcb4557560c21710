// The loading screen between levels. A level-end popup's exit asks it for
// the level to play next (ShowLoadingLevel); each level is its own scene, so
// the front end that runs the scenes sees the request, ends this scene and
// starts the next level's. The play-immediately flag says the level was
// started straight from the previous level's end popup, so the
// start-of-level choice goes on at once instead of waiting for the station
// crew.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LoadingUi : public engine::Component {
 public:
  void ShowLoadingLevel(bool playImmediate) {
    isPlayImmediate = playImmediate;
    isLoadingLevelRequested = true;
  }

  bool isPlayImmediate = false;
  // The current level (as saved) is to be loaded and started.
  bool isLoadingLevelRequested = false;
};

}  // namespace game
