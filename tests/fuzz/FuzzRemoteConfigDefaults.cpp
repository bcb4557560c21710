// The remote configuration defaults loader (remote_config.json) on any bytes: it refuses with a message or loads a table, never crashes.
#include "FuzzSupport.h"

#include "game/services/RemoteConfigDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  fuzzsupport::QuietLogs();
  const game::RemoteConfigDefaultsLoad load = game::ParseRemoteConfigDefaults(text, "remote_config.json");
  if (load.defaults.has_value() != load.errors.empty()) {
    std::abort();  // exactly one of a table and its problems
  }
  return 0;
}
