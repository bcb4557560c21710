// The map table loader (maps.json) on any bytes: it refuses with a message or loads a table, never crashes.
#include "FuzzSupport.h"

#include "game/level/MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  fuzzsupport::QuietLogs();
  game::MapData table;
  std::string error;
  if (!table.LoadFromJson(text, "maps.json", error)) {
    if (error.empty()) {
      std::abort();  // a refusal always says why
    }
  }
  return 0;
}
