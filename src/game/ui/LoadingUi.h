// The loading screen between levels. So far only its play-immediately flag:
// set when a level was started straight from the previous level's end popup,
// so the start-of-level choice goes on at once instead of waiting for the
// station crew.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LoadingUi : public engine::Component {
 public:
  bool isPlayImmediate = false;
};

}  // namespace game
