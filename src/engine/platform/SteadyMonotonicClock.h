// The system's steady clock as a MonotonicClock (seconds since this object was made).
#pragma once

#include <chrono>

#include "engine/platform/MonotonicClock.h"

namespace engine {

class SteadyMonotonicClock final : public MonotonicClock {
 public:
  double Seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
