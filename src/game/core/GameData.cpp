#include "game/core/GameData.h"

namespace game {

namespace {

// One problem a line, whatever each loader ended its message with.
void AddProblem(std::string& problems, const std::string& problem) {
  if (!problems.empty() && problems.back() != '\n') {
    problems += "\n";
  }
  problems += problem;
}

}  // namespace

bool LoadGameData(const std::string& dataDir, const std::string& levelCsvOverride, GameData& out,
                  std::string& error) {
  GameData read;
  std::string problems;
  std::string problem;
  if (!LoadLevelTables(dataDir, levelCsvOverride, read.levels, problem)) {
    AddProblem(problems, problem);
  }
  if (!read.scene.LoadFromFile(dataDir + "/" + std::string(kSceneFileName), problem)) {
    AddProblem(problems, problem);
  }
  if (!read.skeletons.LoadFile(dataDir + "/" + kSkeletonFileName, problem)) {
    AddProblem(problems, problem);
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  out = std::move(read);
  return true;
}

}  // namespace game
