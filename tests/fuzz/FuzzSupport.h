// What the fuzz harnesses share: the shipped data folder, quiet logs, and one
// harness shape for a table loader that reads text and names its file.
//
// A harness fails only by crashing: a sanitizer report, an abort, a thrown
// exception escaping the loader, or a loader that says yes and leaves a
// table it later cannot use. Refusing the input is the normal outcome.
#pragma once

#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/flow/GameData.h"

namespace fuzzsupport {

// The data folder the harness reads shipped tables from (RAILGUARD_DATA, or the source tree's).
inline std::string DataDir() {
  if (const char* env = std::getenv("RAILGUARD_DATA"); env != nullptr && *env != '\0') {
    return env;
  }
  return RAILGUARD_SOURCE_DATA_DIR;
}

// Logs cost time per input and say nothing a crash would not: off, once.
inline void QuietLogs() {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
}

// The shipped tables, loaded once; a broken folder stops the harness at start.
inline const game::GameData& ShippedData() {
  static const game::GameData data = [] {
    QuietLogs();
    game::GameData loaded;
    std::string error;
    if (!game::LoadGameData(DataDir(), "", loaded, error)) {
      std::fprintf(stderr, "fuzz: the data folder %s does not load:\n%s\n", DataDir().c_str(), error.c_str());
      std::abort();
    }
    return loaded;
  }();
  return data;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
