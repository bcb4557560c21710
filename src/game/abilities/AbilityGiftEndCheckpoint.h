// The station interlude between checkpoints. The gift cards arrive with the
// ability gifts; so far the interlude opens and the player goes on with
// NextCheckpoint, which runs the level flow's action.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

class AbilityGiftEndCheckpoint : public engine::Component {
 public:
  void Show(std::function<void()> nextCheckpointAction);
  void NextCheckpoint();
  bool IsShowing() const { return isShowing; }

 private:
  std::function<void()> nextCheckpointAction_;
  bool isShowing = false;
};

}  // namespace game
