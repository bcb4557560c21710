/*
 * Reads the tables into a local GameData and gathers the problems of each loader before deciding,
 * so one run reports them together instead of stopping at the first. Skeletons are read ahead of
 * the guns and trains because those are checked against them. The caller's copy is replaced in a
 * single move at the end.
 */
#include "game/core/GameData.h"

namespace game {

namespace {

// One problem a line, whatever each loader ended its message with.
void AddProblem(std::string& problems, const std::string& problem) {
  // "a" followed by "b" and "a\n" followed by "b" both give "a\nb", with no blank line between.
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
  const bool skeletonsOk = read.skeletons.LoadFile(dataDir + "/" + kSkeletonFileName, problem);
  if (!skeletonsOk) {
    AddProblem(problems, problem);
  }
  // The catalogues name skeletons; without a library their names cannot be checked.
  const engine::SkeletonLibrary* library = skeletonsOk ? &read.skeletons : nullptr;
  if (library != nullptr) {
    for (const std::string& e : read.scene.CheckSkeletons(*library)) {
      AddProblem(problems, e);
    }
  }
  // Still loaded when the library is null, so problems unrelated to skeletons are reported too.
  GunDataLoad guns = LoadGunData(dataDir + "/" + std::string(kGunFileName), library);
  for (const std::string& e : guns.errors) {
    AddProblem(problems, e);
  }
  TrainDataLoad trains = LoadTrainData(dataDir + "/" + std::string(kTrainFileName), library);
  for (const std::string& e : trains.errors) {
    AddProblem(problems, e);
  }
  RemoteConfigDefaultsLoad remote = LoadRemoteConfigDefaults(dataDir + "/" + kRemoteConfigFileName);
  for (const std::string& e : remote.errors) {
    AddProblem(problems, e);
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  read.guns = std::move(guns.catalogue);
  read.trains = std::move(trains.catalogue);
  // Dereferenced without a test: this relies on the loader reporting an error whenever it has no
  // defaults, which returns above.
  read.remoteConfig = *remote.defaults;
  out = std::move(read);
  return true;
}

}  // namespace game
