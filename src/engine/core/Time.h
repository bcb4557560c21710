// The clock of one scene.
//
// A frame starts with the real (unscaled) time that passed; the scaled delta
// is that times the time scale, so a time scale of 0 freezes everything that
// runs in scaled time (routines waiting seconds, tweens, fixed steps) while
// real-time waits and unscaled tweens go on. Fixed steps run at 0.02 s of
// scaled time, accumulated across frames. A single frame's delta is capped so
// a stall (debugger, window drag) does not turn into a burst of fixed steps.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Delta of the current frame in scaled seconds; inside a fixed step, the fixed delta.
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  // Scaled seconds since the scene started.
  double TimeSinceStart() const { return time_; }
  // Real seconds since the scene started, unaffected by the time scale.
  double RealTime() const { return realTime_; }
  double FixedTime() const { return fixedTime_; }
  std::int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // Negative scales are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : kDefaultFixedDeltaTime; }

  // Called by the scene at the start of a frame; returns the scaled delta.
  float BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) {
      unscaledDelta = 0.0f;
    }
    if (unscaledDelta > kMaximumDeltaTime) {
      unscaledDelta = kMaximumDeltaTime;
    }
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    realTime_ += unscaledDelta;
    ++frameCount_;
    return deltaTime_;
  }

  void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }
  void AdvanceFixedTime() { fixedTime_ += fixedDeltaTime_; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  double time_ = 0.0;
  double realTime_ = 0.0;
  double fixedTime_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
