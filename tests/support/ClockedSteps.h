// Plays a headless scene for some game time while the outside services'
// clock (the local ad network's) moves on by each frame's time, as the
// simulator's loop does. The rigs that watch adverts step through these.
#pragma once

#include <functional>

#include "engine/core/HeadlessDriver.h"
#include "engine/platform/ManualMonotonicClock.h"

namespace testsupport {

inline void StepWithClock(engine::HeadlessDriver& driver, engine::ManualMonotonicClock& clock, double seconds) {
  const double end = driver.Seconds() + seconds;
  while (driver.Seconds() < end - 1e-9) {
    driver.Step();
    clock.Advance(driver.FrameDelta());
  }
}

// Frame by frame until `done` or `seconds`; whether `done` came true.
inline bool StepWithClockUntil(engine::HeadlessDriver& driver, engine::ManualMonotonicClock& clock,
                               const std::function<bool()>& done, double seconds) {
  const double end = driver.Seconds() + seconds;
  while (driver.Seconds() < end) {
    if (done()) {
      return true;
    }
    StepWithClock(driver, clock, driver.FrameDelta());
  }
  return done();
}

}  // namespace testsupport
