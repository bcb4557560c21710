// One entry of the remote configuration: its key, the default the game's
// data gives it and the value the readers see now.
#pragma once

#include <cstdint>

#include "game/services/RemoteConfigKeys.h"

namespace game {

struct RemoteConfigInfo {
  RemoteConfigKeys remoteConfigInfo = RemoteConfigKeys::LevelStartShowInter;
  std::int32_t defaultValue = 0;
  std::int32_t value = 0;
};

}  // namespace game
