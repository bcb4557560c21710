// The skeleton library loader (skeletons.json) on any bytes: it refuses with a message or loads a table, never crashes.
#include "FuzzSupport.h"

#include "engine/anim/SkeletonLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  fuzzsupport::QuietLogs();
  engine::SkeletonLibrary table;
  std::string error;
  if (!table.LoadFromText(text, "skeletons.json", error)) {
    if (error.empty()) {
      std::abort();  // a refusal always says why
    }
  }
  return 0;
}
