#include "game/core/Common.h"

#include "game/core/SceneStatic.h"

namespace game {

namespace {

// 0 stands for "not set in this scene": the 16:9 reference.
SceneStatic<float> g_cameraScaler;

}  // namespace

float Common::CameraScaler() {
  const float s = g_cameraScaler.Get();
  return s > 0.0f ? s : 1.0f;
}

void Common::SetCameraScaler(float scaler) { g_cameraScaler.Set(scaler >= 1.0f ? scaler : 1.0f); }

float Common::RightBorderX() { return CameraScaler() * kReferenceHalfWidth; }

}  // namespace game
