/*
 * Scales the track points' x by the camera scaler once, on creation; later edits stay unscaled.
 */
#include "game/level/StationPoint.h"

#include "game/core/Common.h"

namespace game {

void StationPoint::OnCreate() {
  const float scaler = Common::CameraScaler();
  for (engine::Vector3* point : {&startPoint, &beforeBarierPoint, &endPoint}) {
    point->x *= scaler;
    point->z = 0.0f;
  }
}

}  // namespace game
