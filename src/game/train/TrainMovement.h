// The train's travel: setting off, slowing to a stop, and the exhaust drift.
//
// So far this keeps the travel state the level flow drives and starts and
// stops the scrolling background; the animation states and the exhaust effect
// join it with the train's look.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TrainMovement : public engine::Component {
 public:
  void StartMove();
  void StopMove(float moveTime);
  void StartSmokeFly() { isSmokeFlying = true; }
  void StopSmokeFly() { isSmokeFlying = false; }

  bool isMoving = false;
  bool isSmokeFlying = false;
};

}  // namespace game
