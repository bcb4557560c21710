// The level CSV import and the content rules behind it, on any bytes: the
// import either refuses with a message or gives a table that the content
// check, and the enemy-template check against the shipped scene, walk whole.
#include "FuzzSupport.h"

#include "game/level/LevelCsv.h"
#include "game/level/LevelData.h"
#include "game/level/LevelTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::GameData& shipped = fuzzsupport::ShippedData();
  game::LevelData table;
  const game::LevelCsvResult result = game::LevelCsv::Import(fuzzsupport::AsText(data, size), "LD.csv", table);
  if (!result.ok) {
    if (result.error.problem.empty()) {
      std::abort();  // a refusal always says why
    }
    return 0;
  }
  (void)game::CheckLevelContent(table, &shipped.levels.bossData, &result.lines, "LD.csv");
  (void)game::CheckLevelContent(table, nullptr, nullptr, "LD.csv");
  (void)game::CheckEnemyTemplates(table, shipped.scene, &result.lines, "LD.csv");
  return 0;
}
