// The three tables a level is played from, loaded together: the level table
// (LD.csv), the boss templates (bosses.json) and the map table (maps.json).
//
// Loading is all or nothing: the tables are read into a scratch copy, the
// level table is held to its content rules against the boss table just read,
// and only then is the caller's copy replaced. The start-up, `sim` and
// `check-data` all come through here, so a table the game would refuse is
// refused the same way everywhere.
//
// Content rules (beyond what the CSV import itself checks):
//   - at least one playable level; the placeholder level 0 stays empty;
//   - every level has a checkpoint, every checkpoint a wave and a travel time
//     of at least 1 s, every wave a turn, every turn an enemy group;
//   - every group has a count of at least 1 (a turn ends only when its enemies
//     die, so a group that never spawns anyone would hold the level forever)
//     and an enemy kind of 1, 2, 3 or 5 (4 has no enemy of its own);
//   - every rate is above 0;
//   - every boss number names a template of the boss table (1..Count()); a
//     boss field holding 0 is refused too (an empty field means no boss, a
//     written 0 is almost always a slip).
// Messages name the CSV line of the offending row, from the line side table
// the import returns, and the record's place in the table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level/BossData.h"
#include "game/level/LevelCsv.h"
#include "game/level/LevelData.h"
#include "game/level/MapData.h"

namespace game {

inline constexpr std::string_view kLevelCsvFileName = "LD.csv";
inline constexpr std::string_view kBossFileName = "bosses.json";
inline constexpr std::string_view kMapFileName = "maps.json";

// The damage and hit-point rates of the level table (enemy groups and bosses)
// must lie in this range, ends included.
inline constexpr float kMinLevelRate = 0.01f;
inline constexpr float kMaxLevelRate = 100.0f;

struct LevelTables {
  LevelData levelData;
  BossData bossData;
  MapData mapData;
};

// Loads DIR/LD.csv (or levelCsvOverride when it is not empty), DIR/bosses.json
// and DIR/maps.json. On failure `out` is untouched and `error` holds the
// message(s), one problem a line, each naming file, line or entry, and field.
bool LoadLevelTables(const std::string& dataDir, const std::string& levelCsvOverride, LevelTables& out,
                     std::string& error);

// The path LoadLevelTables reads the level table from.
std::string LevelCsvPath(const std::string& dataDir, const std::string& levelCsvOverride);

// Every breach of the content rules, one message each (empty when the table
// is good). `bossData` may be null when the boss table could not be read:
// every rule but the boss numbers is still checked. `lines` may be null for a
// table built in code; messages then name the record only.
std::vector<std::string> CheckLevelContent(const LevelData& levelData, const BossData* bossData,
                                           const LevelSourceLines* lines, std::string_view fileName);

// Sizes of a level table, placeholder not counted.
struct LevelTableCounts {
  int levels = 0;
  int checkpoints = 0;
  int waves = 0;
  int turns = 0;
  int bossTurns = 0;
  int groups = 0;
  int enemies = 0;  // sum of group counts (bosses not included)
};
LevelTableCounts CountLevelTable(const LevelData& levelData);
// "12 levels, 34 checkpoints, 101 waves, 287 turns, 2140 enemies in 512 groups, 14 boss turns"
std::string DescribeLevelTable(const LevelTableCounts& counts);

}  // namespace game
