/*
 * Keeps running figures of the requested vibrations, leaving them untouched for zero or negative
 * lengths.
 */
#include "engine/platform/LoggedVibration.h"

#include "engine/core/Log.h"

namespace engine {

void LoggedVibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    return;
  }
  ++count_;
  // Requests of 30 and then 20 ms give 50 here.
  totalMilliseconds_ += milliseconds;
  lastMilliseconds_ = milliseconds;
  Log::Info("vibration: {} ms", milliseconds);
}

void LoggedVibration::Reset() {
  count_ = 0;
  totalMilliseconds_ = 0;
  lastMilliseconds_ = 0;
}

}  // namespace engine
