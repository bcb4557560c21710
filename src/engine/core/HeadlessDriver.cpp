/*
 * Advances a scene in equal frames, turning limits in seconds into frame counts.
 */
#include "engine/core/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

// A zero, negative or NaN delta falls back to the default, as later code divides by it.
HeadlessDriver::HeadlessDriver(Scene& scene, float frameDelta)
    : scene_(scene), frameDelta_(frameDelta > 0.0f ? frameDelta : kDefaultFrameDelta) {}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    scene_.Frame(frameDelta_);
    ++frames_;
  }
}

bool HeadlessDriver::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
  // The small subtraction absorbs rounding: a quotient of 3.0000000001 gives 3 frames, not 4.
  const auto maxFrames = static_cast<std::int64_t>(std::ceil(maxSeconds / frameDelta_ - 1e-9));
  for (std::int64_t i = 0; i < maxFrames; ++i) {
    if (condition()) {
      return true;
    }
    Step();
  }
  // Catches a condition met by the last frame.
  return condition();
}

void HeadlessDriver::StepSeconds(double seconds) {
  const auto frames = static_cast<std::int64_t>(std::ceil(seconds / frameDelta_ - 1e-9));
  for (std::int64_t i = 0; i < frames; ++i) {
    Step();
  }
}

}  // namespace engine
