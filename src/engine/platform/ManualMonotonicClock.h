// A MonotonicClock moved by its owner: the simulator advances it by each
// frame's real (unscaled) time, tests by what they need. Negative steps are
// ignored, so it never goes back.
#pragma once

#include "engine/platform/MonotonicClock.h"

namespace engine {

class ManualMonotonicClock final : public MonotonicClock {
 public:
  explicit ManualMonotonicClock(double start = 0.0) : seconds_(start) {}

  double Seconds() const override { return seconds_; }
  void Advance(double seconds) {
    if (seconds > 0.0) {
      seconds_ += seconds;
    }
  }

 private:
  double seconds_;
};

}  // namespace engine
