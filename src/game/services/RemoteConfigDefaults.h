// The built-in values of the remote configuration, from data/remote_config.json.
//
// The file is one object naming every key of RemoteConfigKeys exactly once
// with a 32-bit integer; keys starting with '_' are notes:
//   { "_about": "...", "LevelStartShowInter": 3, "TimeBetween2Inter": 60, ... }
// Loading is all or nothing: a missing, repeated or unknown key, or a value
// that is not a whole number in range, is reported ("remote_config.json:
// TimeBetween2Inter: missing") and no defaults are returned.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/RemoteConfigKeys.h"

namespace game {

inline constexpr const char* kRemoteConfigFileName = "remote_config.json";

struct RemoteConfigDefaults {
  // Indexed by the key's number.
  std::array<std::int32_t, kRemoteConfigKeyCount> values{};

  std::int32_t Get(RemoteConfigKeys key) const { return values[static_cast<std::size_t>(key)]; }
};

struct RemoteConfigDefaultsLoad {
  std::optional<RemoteConfigDefaults> defaults;  // set only when errors is empty
  std::vector<std::string> errors;               // "remote_config.json: <key>: <problem>"
};

RemoteConfigDefaultsLoad LoadRemoteConfigDefaults(const std::filesystem::path& path);
// The same from text; fileName names the source in messages.
RemoteConfigDefaultsLoad ParseRemoteConfigDefaults(std::string_view text, std::string_view fileName);

}  // namespace game
