// The device's vibration motor.
#pragma once

#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

class Vibration : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "vibration"; }

  virtual bool HasVibrator() const = 0;
  // Vibrates for the given milliseconds (values <= 0 do nothing).
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
