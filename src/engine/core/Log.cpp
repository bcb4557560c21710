/*
 * Sets spdlog's global level from a name.
 */
#include "engine/core/Log.h"

namespace engine::Log {

bool SetLevel(std::string_view name) {
  const auto level = spdlog::level::from_str(std::string(name));
  // from_str also answers off for unknown names.
  if (level == spdlog::level::off && name != "off") {
    return false;
  }
  spdlog::set_level(level);
  return true;
}

}  // namespace engine::Log
