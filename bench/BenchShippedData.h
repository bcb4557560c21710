// The shipped data folder, loaded once per benchmark program. A broken folder
// is logged and the benchmarks then run on whatever loaded, so the figures of
// a bad checkout are visibly wrong rather than missing.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "game/flow/GameData.h"

namespace benchsupport {

inline const game::GameData& ShippedData(const char* program) {
  static const game::GameData data = [program] {
    game::GameData loaded;
    std::string error;
    if (!game::LoadGameData(RAILGUARD_SOURCE_DATA_DIR, "", loaded, error)) {
      engine::Log::Error("{}: {}", program, error);
    }
    return loaded;
  }();
  return data;
}

}  // namespace benchsupport
