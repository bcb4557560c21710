// The experience seeds' pool: scatter at deaths, pull to the train at a
// wave's end, count arrivals. The seeds themselves arrive with the
// experience feature; what is here is the pull's contract with the level
// flow: it resets the levels counted for this pull and, when the last seed
// has arrived, either offers the ability choices or goes on to the next wave.
// A pull with no seed at all completes at once, so the level goes on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/train/ExpSeedType.h"

namespace game {

class ExpsPooling : public engine::Component {
 public:
  void RespawnAllAndMoveToTrain();
  // `count` seeds of one colour scattered in a disc around `position` (a dying enemy).
  void ShowWithCountInCircle(ExpSeedType type, const engine::Vector3& position, float radius, int count) {
    (void)type;
    (void)position;
    (void)radius;
    seedsDropped += count;
  }
  // One seed arrived at the train.
  void MoveToTrainComplete();

  int expMoveToTrainCount = 0;
  // Forget the seeds that slid off the screen (a new level).
  void ClearExpSpawned() { expSpawnedCount = 0; }

  int pullCount = 0;
  int expSpawnedCount = 0;
  int seedsDropped = 0;
};

}  // namespace game
