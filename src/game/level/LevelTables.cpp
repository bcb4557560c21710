// Loading the level, boss and map tables together, and the level table's
// content rules. The rules walk the table once; each breach becomes one
// message in the CSV error format, placed on the row's line when the import's
// line side table is at hand.
#include "game/level/LevelTables.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

namespace game {

namespace {

namespace fs = std::filesystem;

// All arguments but the level are zero-based indexes and are printed from 1; the level goes out as
// it is, because slot 0 of the table is the placeholder and level 3 really sits at index 3. A part
// left at -1 is skipped, so Position(3, 0, 1) gives "level 3, checkpoint 1, wave 2".
std::string Position(int level, int checkpoint = -1, int wave = -1, int turn = -1, int group = -1) {
  std::string text = "level " + std::to_string(level);
  if (checkpoint >= 0) {
    text += ", checkpoint " + std::to_string(checkpoint + 1);
  }
  if (wave >= 0) {
    text += ", wave " + std::to_string(wave + 1);
  }
  if (turn >= 0) {
    text += ", turn " + std::to_string(turn + 1);
  }
  if (group >= 0) {
    text += ", group " + std::to_string(group + 1);
  }
  return text;
}

// The shortest text that reads back as the same float: "1.25", "1e+38".
std::string RateText(float rate) { return fmt::format("{}", rate); }

// Made for a single pass: it keeps pointers, a view and a reference rather than copies, so the
// boss table, the side table, the file name and the problem list must all outlive it. Both
// pointers may be null, and the checks that need them are then skipped.
class ContentChecker {
 public:
  ContentChecker(const BossData* bosses, const LevelSourceLines* lines, std::string_view fileName,
                 std::vector<std::string>& problems)
      : bosses_(bosses), lines_(lines), fileName_(fileName), problems_(problems) {}

  // A breach does not stop the walk, so one run lists them all in table order. The exception is a
  // table with fewer than two entries: it holds the placeholder at most, and returning here also
  // keeps the levels[0] access below in range.
  void Check(const LevelData& table) {
    if (table.levels.size() < 2) {
      Report(0, -1, "the table has no levels: add at least one level below the three heading rows");
      return;
    }
    if (!table.levels[0].checkpointStations.empty()) {
      Report(0, -1, "level 0 is the placeholder and must stay empty");
    }
    for (int l = 1; l < static_cast<int>(table.levels.size()); ++l) {
      const Level& level = table.levels[static_cast<std::size_t>(l)];
      if (level.checkpointStations.empty()) {
        Report(Line(l), LevelCsv::kNewLevel, Position(l) + " has no checkpoint");
      }
      for (int c = 0; c < static_cast<int>(level.checkpointStations.size()); ++c) {
        CheckCheckpoint(level.checkpointStations[static_cast<std::size_t>(c)], l, c);
      }
    }
  }

 private:
  int Line(int l, int c = -1, int w = -1, int t = -1, int g = -1) const {
    return lines_ != nullptr ? lines_->Line(l, c, w, t, g) : 0;
  }

  // The side table is indexed only after Line() has returned a non-zero line for the same turn;
  // keep that order, since the subscripts below are not range-checked.
  bool IsBossWritten(int l, int c, int w, int t) const {
    if (lines_ == nullptr || lines_->Line(l, c, w, t) == 0) {
      return false;
    }
    const auto& turns = lines_->levels[static_cast<std::size_t>(l)]
                            .checkpoints[static_cast<std::size_t>(c)]
                            .waves[static_cast<std::size_t>(w)]
                            .turns;
    return turns[static_cast<std::size_t>(t)].isBossWritten;
  }

  void Report(int line, int field, std::string problem) {
    LevelCsvError error;
    error.fileName = std::string(fileName_);
    error.line = line;
    error.field = field;
    error.problem = std::move(problem);
    problems_.push_back(error.Message());
  }

  void CheckCheckpoint(const CheckpointStation& checkpoint, int l, int c) {
    if (checkpoint.moveToCheckpointDuration < 1) {
      Report(Line(l, c), LevelCsv::kTravelSeconds,
             Position(l, c) + ": the travel time must be at least 1 second, got " +
                 std::to_string(checkpoint.moveToCheckpointDuration));
    }
    if (checkpoint.waves.empty()) {
      Report(Line(l, c), LevelCsv::kNewCheckpoint, Position(l, c) + " has no wave");
    }
    // An empty list is reported once by its parent and its loop then has nothing to visit, so a
    // checkpoint without waves gives one message and no follow-up ones about turns or groups.
    for (int w = 0; w < static_cast<int>(checkpoint.waves.size()); ++w) {
      const Wave& wave = checkpoint.waves[static_cast<std::size_t>(w)];
      if (wave.turns.empty()) {
        Report(Line(l, c, w), LevelCsv::kNewWave, Position(l, c, w) + " has no turn");
      }
      for (int t = 0; t < static_cast<int>(wave.turns.size()); ++t) {
        CheckTurn(wave.turns[static_cast<std::size_t>(t)], l, c, w, t);
      }
    }
  }

  // A rate multiplies a kind's damage or hit points. Past these bounds no
  // designer means it: a level whose enemies take a hundredth of a hit or
  // a hundred times the hardest shipped value is a typo, and far beyond
  // (1e38, 2^31) the integer product no longer fits and the level silently
  // stops being playable.
  void CheckRate(float rate, int line, int field, const std::string& what) {
    // Written as the accepted range and then negated, so a NaN, which fails every comparison, is
    // reported too. The ends pass: 0.01 and 100 are fine, 0 and 100.5 are not.
    if (!(std::isfinite(rate) && rate >= kMinLevelRate && rate <= kMaxLevelRate)) {
      Report(line, field,
             what + " must be from " + RateText(kMinLevelRate) + " to " + RateText(kMaxLevelRate) + ", got " +
                 RateText(rate));
    }
  }

  void CheckTurn(const Turn& turn, int l, int c, int w, int t) {
    const int turnLine = Line(l, c, w, t);
    if (turn.enemies.empty()) {
      Report(turnLine, LevelCsv::kNewTurn,
             Position(l, c, w, t) + " has no enemy group (a turn only ends when its enemies die)");
    }
    // The turn itself cannot show whether its boss field was left empty or held a written 0; only
    // the side table can. Without one this rule stays silent.
    if (!turn.HasBoss() && IsBossWritten(l, c, w, t)) {
      Report(turnLine, LevelCsv::kBoss,
             Position(l, c, w, t) + ": boss 0 is not a boss; leave the field empty for a turn without one");
    }
    // Boss rates are looked at only when the turn has a boss, so leftover rates beside an empty
    // boss field raise nothing. An unknown boss number does not stop the rate checks that follow
    // it.
    if (turn.HasBoss()) {
      if (bosses_ != nullptr && !bosses_->Has(turn.boss.index)) {
        Report(turnLine, LevelCsv::kBoss,
               Position(l, c, w, t) + ": boss " + std::to_string(turn.boss.index) + " is not in the boss table (" +
                   std::string(kBossFileName) + " has " +
                   (bosses_->Count() > 0 ? "bosses 1 to " + std::to_string(bosses_->Count()) : std::string("none")) +
                   "; leave the field empty for no boss)");
      }
      CheckRate(turn.boss.damageRate, turnLine, LevelCsv::kBossDamageRate,
                Position(l, c, w, t) + ": the boss's damage rate");
      CheckRate(turn.boss.hpRate, turnLine, LevelCsv::kBossHpRate, Position(l, c, w, t) + ": the boss's hp rate");
    }
    for (int g = 0; g < static_cast<int>(turn.enemies.size()); ++g) {
      const Enemy& group = turn.enemies[static_cast<std::size_t>(g)];
      const int line = Line(l, c, w, t, g);
      const std::string where = Position(l, c, w, t, g);
      if (group.index == 4) {
        Report(line, LevelCsv::kEnemyKind,
               where + ": enemy kind 4 has no enemy of its own; use 1 (SpiderCreep1), 2 (SpiderCreep2), "
                       "3 (BatCreep) or 5 (Marrowick)");
      } else if (group.index != 1 && group.index != 2 && group.index != 3 && group.index != 5) {
        // The accepted kinds are listed by hand in this condition and spelled out again in both
        // messages, so a new kind has to be added in all three places.
        Report(line, LevelCsv::kEnemyKind,
               where + ": enemy kind " + std::to_string(group.index) +
                   " does not exist; use 1 (SpiderCreep1), 2 (SpiderCreep2), 3 (BatCreep) or 5 (Marrowick)");
      }
      if (group.count < 1) {
        Report(line, LevelCsv::kEnemyCount,
               where + ": the enemy count must be at least 1 (a turn only ends when its enemies die), got " +
                   std::to_string(group.count));
      }
      CheckRate(group.damageRate, line, LevelCsv::kDamageRate, where + ": the damage rate");
      CheckRate(group.hpRate, line, LevelCsv::kHpRate, where + ": the hp rate");
    }
  }

  const BossData* bosses_;
  const LevelSourceLines* lines_;
  std::string_view fileName_;
  std::vector<std::string>& problems_;
};

}  // namespace

// The override replaces the whole path and is not joined to dataDir, so a relative one is resolved
// against the working directory.
std::string LevelCsvPath(const std::string& dataDir, const std::string& levelCsvOverride) {
  return levelCsvOverride.empty() ? (fs::path(dataDir) / kLevelCsvFileName).string() : levelCsvOverride;
}

std::vector<std::string> CheckLevelContent(const LevelData& levelData, const BossData* bossData,
                                           const LevelSourceLines* lines, std::string_view fileName) {
  std::vector<std::string> problems;
  ContentChecker(bossData, lines, fileName, problems).Check(levelData);
  return problems;
}

bool LoadLevelTables(const std::string& dataDir, const std::string& levelCsvOverride, LevelTables& out,
                     std::string& error) {
  LevelTables tables;
  // The || stops at the first file that fails, so `error` describes just that one. The boss table
  // has to be read before the level check further down, which looks boss numbers up in it.
  if (!tables.bossData.LoadFromFile((fs::path(dataDir) / kBossFileName).string(), error) ||
      !tables.mapData.LoadFromFile((fs::path(dataDir) / kMapFileName).string(), error)) {
    return false;
  }
  const std::string csvPath = LevelCsvPath(dataDir, levelCsvOverride);
  const LevelCsvResult imported = tables.levelData.ImportLevelDataCsvFile(csvPath);
  if (!imported) {
    error = imported.error.Message();
    return false;
  }
  // The checker sees the scratch boss table, not the one in `out`. The temporary file name lives
  // until the call returns, which is long enough for the view the checker keeps.
  const std::vector<std::string> problems = CheckLevelContent(
      tables.levelData, &tables.bossData, &imported.lines, fs::path(csvPath).filename().string());
  if (!problems.empty()) {
    // Cleared first because the loop uses emptiness to spot the first message: that one goes in
    // bare and each later one brings its own line break, so no break trails at the end.
    error.clear();
    for (const std::string& problem : problems) {
      error += error.empty() ? problem : "\n" + problem;
    }
    return false;
  }
  out = std::move(tables);
  return true;
}

LevelTableCounts CountLevelTable(const LevelData& levelData) {
  LevelTableCounts counts;
  // Starting at 1 leaves the placeholder out and also copes with a table that has no entries. One
  // level with one checkpoint, one wave and a turn of groups of 5 and 3 gives groups 2 and enemies
  // 8; a boss in that turn raises bossTurns only.
  for (std::size_t l = 1; l < levelData.levels.size(); ++l) {
    ++counts.levels;
    for (const CheckpointStation& checkpoint : levelData.levels[l].checkpointStations) {
      ++counts.checkpoints;
      for (const Wave& wave : checkpoint.waves) {
        ++counts.waves;
        for (const Turn& turn : wave.turns) {
          ++counts.turns;
          counts.bossTurns += turn.HasBoss() ? 1 : 0;
          for (const Enemy& group : turn.enemies) {
            ++counts.groups;
            counts.enemies += group.count;
          }
        }
      }
    }
  }
  return counts;
}

std::string DescribeLevelTable(const LevelTableCounts& counts) {
  // Only exactly 1 takes the singular, so zero reads "0 boss turns".
  const auto n = [](int value, const char* one, const char* many) {
    return std::to_string(value) + " " + (value == 1 ? one : many);
  };
  return n(counts.levels, "level", "levels") + ", " + n(counts.checkpoints, "checkpoint", "checkpoints") + ", " +
         n(counts.waves, "wave", "waves") + ", " + n(counts.turns, "turn", "turns") + ", " +
         n(counts.enemies, "enemy", "enemies") + " in " + n(counts.groups, "group", "groups") + ", " +
         n(counts.bossTurns, "boss turn", "boss turns");
}

}  // namespace game
