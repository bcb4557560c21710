// The train catalogue and experience table loader (trains.json), with and without the shipped skeletons on any bytes: it refuses with a message or loads a table, never crashes.
#include "FuzzSupport.h"

#include "game/train/TrainData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::AsText(data, size);
  const game::GameData& shipped = fuzzsupport::ShippedData();
  (void)game::ParseTrainData(text, "trains.json", &shipped.skeletons);
  (void)game::ParseTrainData(text, "trains.json", nullptr);
  return 0;
}
