#include "game/core/GameData.h"

namespace game {

bool LoadGameData(const std::string& dataDir, const std::string& levelCsvOverride, GameData& out,
                  std::string& error) {
  GameData read;
  std::string problems;
  std::string tableError;
  if (!LoadLevelTables(dataDir, levelCsvOverride, read.levels, tableError)) {
    problems += tableError;
  }
  std::string sceneError;
  if (!read.scene.LoadFromFile(dataDir + "/" + std::string(kSceneFileName), sceneError)) {
    if (!problems.empty() && problems.back() != '\n') {
      problems += "\n";
    }
    problems += sceneError;
  }
  std::string skeletonError;
  if (!read.skeletons.LoadFile(dataDir + "/" + kSkeletonFileName, skeletonError)) {
    if (!problems.empty() && problems.back() != '\n') {
      problems += "\n";
    }
    problems += skeletonError;
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  out = std::move(read);
  return true;
}

}  // namespace game
