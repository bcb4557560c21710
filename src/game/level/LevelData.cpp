// Naming and importing the level table. The import itself lives in LevelCsv;
// the table only forwards to it so callers keep the operation on the asset.
#include "game/level/LevelData.h"

#include <algorithm>

namespace game {

// Counts groups, not enemies: a turn with groups of 5 and 3 counts as 2. Bosses are left out, and
// a level without turns gives 0.
std::size_t Level::MostGroupsInATurn() const {
  std::size_t most = 0;
  for (const CheckpointStation& checkpoint : checkpointStations) {
    for (const Wave& wave : checkpoint.waves) {
      for (const Turn& turn : wave.turns) {
        most = std::max(most, turn.enemies.size());
      }
    }
  }
  return most;
}

// Level names use the index itself because index 0 is the placeholder; everything below counts
// from 1. Enemy's copy constructor drops the name, so lists built from copies need this call
// again. A turn's boss gets no name here.
void LevelData::UpdateName() {
  for (std::size_t l = 0; l < levels.size(); ++l) {
    Level& level = levels[l];
    level.name = "Level " + std::to_string(l);
    for (std::size_t c = 0; c < level.checkpointStations.size(); ++c) {
      CheckpointStation& checkpoint = level.checkpointStations[c];
      checkpoint.name = "Checkpoint " + std::to_string(c + 1);
      for (std::size_t w = 0; w < checkpoint.waves.size(); ++w) {
        Wave& wave = checkpoint.waves[w];
        wave.name = "Wave " + std::to_string(w + 1);
        for (std::size_t t = 0; t < wave.turns.size(); ++t) {
          Turn& turn = wave.turns[t];
          turn.name = "Turn " + std::to_string(t + 1);
          for (std::size_t e = 0; e < turn.enemies.size(); ++e) {
            turn.enemies[e].name = "Enemy " + std::to_string(e + 1);
          }
        }
      }
    }
  }
}

// The table is passed as the target and changes only if the whole text is read; a failed import
// keeps the old levels and their names.
LevelCsvResult LevelData::ImportLevelDataCsv(std::string_view csvText, std::string_view fileName) {
  return LevelCsv::Import(csvText, fileName, *this);
}

LevelCsvResult LevelData::ImportLevelDataCsvFile(const std::string& path) { return LevelCsv::ImportFile(path, *this); }

}  // namespace game
