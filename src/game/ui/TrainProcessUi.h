// The rail in the in-game screen: one marker per checkpoint start spread
// evenly over lengthRails from startPos, a fixed end marker (the last
// station), and the train icon that travels from marker to marker.
//
// The level flow sends the icon on when a checkpoint's travel starts
// (MoveToCheckpoint, over the checkpoint's travel time, linear, tween id
// "TrainUIMoveToNextCheckpoint", so the travel pause holds it with the rest
// of the travel) and settles it on the station's marker when the train rolls
// in. DisRemainPercent reads back the share of the way to a marker still
// ahead of the icon. The markers are the pool's copies (UI rects).
#pragma once

#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/core/TweenID.h"
#include "game/util/GenericObjectActivePooling.h"

namespace engine {
class Transform;
}

namespace game {

class TrainProcessUi : public GenericObjectActivePooling<engine::RectTransform> {
 public:
  static constexpr const char* kMoveTweenId = TweenID::TrainUIMoveToNextCheckpoint;

  void Setup(int checkpointCount);
  // (x of marker next - x of the icon) / (x of marker next - x of marker next - 1),
  // in world x; 0 for a marker the rail does not have.
  float DisRemainPercent(int nextCheckpointIndex) const;
  // The icon travels (on from where it is) to marker `checkpointIndex` in `duration` seconds.
  void MoveToCheckpoint(int checkpointIndex, float duration);

  float startPos = -300.0f;
  float lengthRails = 600.0f;
  std::vector<engine::Transform*> allCheckpoints;
  engine::Transform* lastCheckPoint = nullptr;
  engine::Transform* train = nullptr;
};

}  // namespace game
