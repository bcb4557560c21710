#include "game/abilities/AbilityGiftEndCheckpoint.h"

namespace game {

void AbilityGiftEndCheckpoint::Show(std::function<void()> nextCheckpointAction) {
  nextCheckpointAction_ = std::move(nextCheckpointAction);
  isShowing = true;
}

void AbilityGiftEndCheckpoint::NextCheckpoint() {
  if (!isShowing) {
    return;
  }
  isShowing = false;
  // Moved out first: the action may open the interlude again.
  auto action = std::move(nextCheckpointAction_);
  nextCheckpointAction_ = nullptr;
  if (action) {
    action();
  }
}

}  // namespace game
