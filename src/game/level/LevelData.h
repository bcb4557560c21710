// The level table: levels, their checkpoints (stations), waves, turns and
// enemy groups, plus the boss template and map tables that go with it.
//
// Index 0 of `levels` is a placeholder with no checkpoints, so level n of the
// game is levels[n] and the highest playable level is levels.size() - 1. The
// level flow never edits the table: it spawns from copies of the groups.
//
// The designers keep the table as LD.csv; ImportLevelDataCsv rebuilds it from
// that text (LevelCsv.h has the layout and the error report).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelCsv.h"
#include "game/util/ScaleRate.h"

namespace game {

// One group of one enemy kind in a turn, or a turn's boss (index = boss
// template number, 0 = none). The rates are kept as written (ScaleRate).
struct Enemy {
  std::string name;
  int index = 0;
  int count = 0;
  ScaleRate damageRate;
  ScaleRate hpRate;

  Enemy() = default;
  Enemy(int index_, int count_, ScaleRate damageRate_, ScaleRate hpRate_)
      : index(index_), count(count_), damageRate(damageRate_), hpRate(hpRate_) {}
  // A copy keeps the numbers, not the name.
  Enemy(const Enemy& other)
      : index(other.index), count(other.count), damageRate(other.damageRate), hpRate(other.hpRate) {}
  Enemy& operator=(const Enemy& other) {
    if (this != &other) {
      name = other.name;
      index = other.index;
      count = other.count;
      damageRate = other.damageRate;
      hpRate = other.hpRate;
    }
    return *this;
  }
  Enemy(Enemy&&) = default;
  Enemy& operator=(Enemy&&) = default;
};

struct Turn {
  std::string name;
  std::vector<Enemy> enemies;
  Enemy boss;  // always present; index 0 means no boss
  bool HasBoss() const { return boss.index != 0; }
};

struct Wave {
  std::string name;
  std::vector<Turn> turns;
  bool HasBoss() const {
    for (const Turn& turn : turns) {
      if (turn.HasBoss()) {
        return true;
      }
    }
    return false;
  }
};

struct CheckpointStation {
  std::string name;
  std::vector<Wave> waves;
  int moveToCheckpointDuration = 0;  // seconds of travel before the train starts stopping
};

struct Level {
  std::string name;
  std::vector<CheckpointStation> checkpointStations;
  // The most enemy groups one turn of this level releases from (what the
  // release list must hold).
  std::size_t MostGroupsInATurn() const;
};

struct LevelData {
  std::vector<Level> levels;  // [0] is the placeholder

  int MaxLevel() const { return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1; }
  // Rewrites every name from its position ("Level 3", "Checkpoint 1", "Wave 2", "Turn 1", "Enemy 4").
  void UpdateName();

  // Rebuilds `levels` from the CSV text. On success the table is replaced (and
  // named); on the first row that cannot be read the table stays as it was and
  // the result carries the file, line, field and text of the problem.
  LevelCsvResult ImportLevelDataCsv(std::string_view csvText, std::string_view fileName = "LD.csv");
  // The same from a file on disk; an unreadable file is reported the same way.
  LevelCsvResult ImportLevelDataCsvFile(const std::string& path);
};

}  // namespace game
