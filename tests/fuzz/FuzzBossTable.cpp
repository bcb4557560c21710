// The boss table loader (bosses.json) on any bytes: it refuses with a message or loads a table, never crashes.
#include "FuzzSupport.h"

#include "game/level/BossData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  fuzzsupport::QuietLogs();
  game::BossData table;
  std::string error;
  if (table.LoadFromJson(text, "bosses.json", error)) {
    for (int i = -1; i <= table.Count() + 1; ++i) {
      (void)table.Find(i);
    }
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
