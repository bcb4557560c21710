#include "game/train/TrainMovement.h"

#include "engine/core/Scene.h"
#include "game/level/ParallaxManager.h"

namespace game {

void TrainMovement::StartMove() {
  isMoving = true;
  ParallaxManager::Instance().StartMove();
  StartSmokeFly();
}

void TrainMovement::StopMove(float moveTime) {
  // The train already sits at its place on screen; after moveTime the
  // background has slowed to a stop and the train stands.
  GetScene().Tweens().CreateSequence().AppendInterval(moveTime).AppendCallback([this] {
    isMoving = false;
    ParallaxManager::Instance().StopMove();
  }).SetTarget(&Object());
}

}  // namespace game
