// Vibration without a motor: each request is logged and counted, so tests and
// the headless run can see what would have buzzed.
#pragma once

#include "engine/platform/Vibration.h"

namespace engine {

class LoggedVibration final : public Vibration {
 public:
  bool IsAvailable() const override { return true; }
  bool HasVibrator() const override { return false; }
  void Vibrate(int milliseconds) override;

  int Count() const { return count_; }
  long long TotalMilliseconds() const { return totalMilliseconds_; }
  // 0 before the first vibration.
  int LastMilliseconds() const { return lastMilliseconds_; }
  void Reset();

 private:
  int count_ = 0;
  long long totalMilliseconds_ = 0;
  int lastMilliseconds_ = 0;
};

}  // namespace engine
