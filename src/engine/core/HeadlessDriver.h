// Steps a scene without a window, by a fixed frame time.
//
// The same scene the desktop front end runs, advanced by a constant delta so
// that a seed and a frame time give the same run every time. Limits are in
// real (unscaled) seconds of simulated clock, so a scene stuck at time scale 0
// still ends.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Scene;

class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

  explicit HeadlessDriver(Scene& scene, float frameDelta = kDefaultFrameDelta);

  float FrameDelta() const { return frameDelta_; }
  void Step(int frames = 1);
  // Steps until condition() is true (checked before each frame) or maxSeconds of
  // frames have run; returns whether the condition was met.
  bool StepUntil(const std::function<bool()>& condition, double maxSeconds);
  // Steps for the given number of seconds (rounded up to whole frames).
  void StepSeconds(double seconds);

  std::int64_t Frames() const { return frames_; }
  double Seconds() const { return static_cast<double>(frames_) * frameDelta_; }

 private:
  Scene& scene_;
  float frameDelta_;
  std::int64_t frames_ = 0;
};

}  // namespace engine
