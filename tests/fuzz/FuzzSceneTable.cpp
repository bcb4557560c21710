// The scene values loader (scene.json), then its skeleton names against the shipped skeletons on any bytes: it refuses with a message or loads a table, never crashes.
#include "FuzzSupport.h"

#include "game/flow/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  const game::GameData& shipped = fuzzsupport::ShippedData();
  game::SceneData table;
  std::string error;
  if (table.LoadFromJson(text, "scene.json", error)) {
    (void)table.CheckSkeletons(shipped.skeletons);
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
