// Whether the device can reach the network now, and how.
#pragma once

#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

enum class Reachability : unsigned char { NotReachable, ViaCarrier, ViaLocalArea };

class NetworkReachability : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "network reachability"; }

  virtual Reachability Current() const = 0;
  bool IsReachable() const { return Current() != Reachability::NotReachable; }
};

}  // namespace engine
