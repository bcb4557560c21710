/*
 * Loads the start-up tables into a local GameData and gathers the problems of all loaders in one
 * text, so a designer sees them together. Checks between tables run as soon as the tables they
 * compare have loaded, and the experience check runs last, when nothing else has failed. The
 * caller's object is assigned in one step after the problem text has proved empty.
 */
#include "game/flow/GameData.h"

#include <array>
#include <filesystem>

#include "game/combat/EnemyName.h"

namespace game {

namespace {

// One problem a line, whatever each loader ended its message with.
void AddProblem(std::string& problems, const std::string& problem) {
  // A separator is added only where the text so far lacks one: "a" and "a\n" followed by "b" both
  // give "a\nb", without an empty line between them.
  if (!problems.empty() && problems.back() != '\n') {
    problems += "\n";
  }
  problems += problem;
}

// "level 2, checkpoint 1, wave 1, turn 3, group 2" (all 1-based, as designers count).
std::string GroupPosition(std::size_t l, std::size_t c, std::size_t w, std::size_t t, std::size_t g) {
  // The level is printed as passed, because the callers' loops start at index 1 of the level list,
  // while the other four are 0-based indices and get 1 added. The arguments (2, 0, 0, 2, 1) give
  // "level 2, checkpoint 1, wave 1, turn 3, group 2".
  return "level " + std::to_string(l) + ", checkpoint " + std::to_string(c + 1) + ", wave " + std::to_string(w + 1) +
         ", turn " + std::to_string(t + 1) + ", group " + std::to_string(g + 1);
}

}  // namespace

std::vector<std::string> CheckEnemyTemplates(const LevelData& levels, const SceneData& scene,
                                             const LevelSourceLines* lines, std::string_view csvName) {
  std::vector<std::string> problems;
  // One flag per enemy kind. As the loops walk the table in order, the first hit is the earliest
  // place the kind is sent, and later groups of that kind are skipped.
  std::array<bool, kEnemyKindCount> reported{};
  for (std::size_t l = 1; l < levels.levels.size(); ++l) {
    const Level& level = levels.levels[l];
    for (std::size_t c = 0; c < level.checkpointStations.size(); ++c) {
      const CheckpointStation& checkpoint = level.checkpointStations[c];
      for (std::size_t w = 0; w < checkpoint.waves.size(); ++w) {
        const Wave& wave = checkpoint.waves[w];
        for (std::size_t t = 0; t < wave.turns.size(); ++t) {
          const Turn& turn = wave.turns[t];
          for (std::size_t g = 0; g < turn.enemies.size(); ++g) {
            const int kind = turn.enemies[g].index;
            // The order of these tests matters: IsEnemyName must reject a foreign number before it
            // is used as an index into `reported`.
            if (!IsEnemyName(kind) || reported[static_cast<std::size_t>(kind)] || scene.FindEnemy(kind) != nullptr) {
              continue;
            }
            reported[static_cast<std::size_t>(kind)] = true;
            const int line = lines != nullptr ? lines->Line(static_cast<int>(l), static_cast<int>(c),
                                                            static_cast<int>(w), static_cast<int>(t),
                                                            static_cast<int>(g))
                                              : 0;
            problems.push_back(std::string(kSceneFileName) + ": enemies: no template for enemy kind " +
                               std::to_string(kind) + " (" +
                               std::string(EnemyNameText(static_cast<EnemyName>(kind))) + "), which " +
                               std::string(csvName) + " sends first at " +
                               (line > 0 ? "line " + std::to_string(line) + " (" : std::string()) +
                               GroupPosition(l, c, w, t, g) + (line > 0 ? ")" : "") +
                               "; its enemies would never appear");
          }
        }
      }
    }
  }
  return problems;
}

std::vector<std::string> CheckExpTableLength(const LevelData& levels, const BossData* bosses, const SceneData& scene,
                                             const TrainExpData& trainExp, std::string_view csvName) {
  // Without thresholds there is no last one to compare with, and back() on an empty list would be
  // undefined.
  if (trainExp.exps.empty()) {
    return {};
  }
  const double last = trainExp.exps.back();
  for (std::size_t l = 1; l < levels.levels.size(); ++l) {
    // The total starts again for each level, matching ResetState in the game manager, which sets
    // the experience back to 0 when a level starts.
    double total = 0.0;
    for (const CheckpointStation& checkpoint : levels.levels[l].checkpointStations) {
      for (const Wave& wave : checkpoint.waves) {
        for (const Turn& turn : wave.turns) {
          for (const Enemy& group : turn.enemies) {
            // Enemies times seeds per enemy times the seed's value: 10 enemies with 2 seeds worth
            // 5 add 100. A kind without a template adds nothing here; CheckEnemyTemplates reports
            // it.
            if (const EnemyTemplateSceneData* t = scene.FindEnemy(group.index)) {
              total += static_cast<double>(group.count) * t->expSeedCount * scene.exps.Seed(t->expSeedType).exp;
            }
          }
          // A turn whose boss index is 0 or less has no boss. The seed type is a plain number in
          // the boss table, so its range is tested before the cast to ExpSeedType.
          const BossTemplate* boss = bosses != nullptr && turn.boss.index > 0 ? bosses->Find(turn.boss.index) : nullptr;
          if (boss != nullptr && boss->isHasExpReward && boss->expSeedType >= 0 &&
              boss->expSeedType < kExpSeedTypeCount) {
            total += static_cast<double>(boss->expSeedCount) *
                     scene.exps.Seed(static_cast<ExpSeedType>(boss->expSeedType)).exp;
          }
        }
      }
    }
    // Reaching the last threshold exactly is accepted; only a larger total is reported, and the
    // first such level ends the search.
    if (total > last) {
      return {std::string(kTrainFileName) + ": expInput: the last threshold is " + std::to_string(trainExp.exps.back()) +
              " experience, but level " + std::to_string(l) + " of " + std::string(csvName) + " can give " +
              std::to_string(static_cast<long long>(total)) + " (seed counts in " + std::string(kSceneFileName) +
              " and bosses.json times the seed values in " + std::string(kSceneFileName) +
              " exps); the train would stop levelling part-way"};
    }
  }
  return {};
}

bool LoadGameData(const std::string& dataDir, const std::string& levelCsvOverride, GameData& out,
                  std::string& error) {
  GameData read;
  std::string problems;
  std::string problem;
  const bool levelsOk = LoadLevelTables(dataDir, levelCsvOverride, read.levels, problem);
  if (!levelsOk) {
    AddProblem(problems, problem);
  }
  const bool sceneOk = read.scene.LoadFromFile(dataDir + "/" + std::string(kSceneFileName), problem);
  if (!sceneOk) {
    AddProblem(problems, problem);
  }
  const std::string csvName = std::filesystem::path(LevelCsvPath(dataDir, levelCsvOverride)).filename().string();
  // Comparing a table that failed to load would only add misleading follow-up messages. No source
  // lines are passed, so these messages give the level position instead.
  if (levelsOk && sceneOk) {
    for (const std::string& e : CheckEnemyTemplates(read.levels.levelData, read.scene, nullptr, csvName)) {
      AddProblem(problems, e);
    }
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
    if (levelsOk) {
      for (const std::string& e : read.levels.bossData.CheckSkeletons(*library)) {
        AddProblem(problems, e);
      }
    }
  }
  // Guns and trains are loaded even when `library` is null, so their other errors still show up in
  // the same run. The library lives inside `read`, which ends with this function, so the pointer
  // must not be kept by a loader.
  GunDataLoad guns = LoadGunData(dataDir + "/" + std::string(kGunFileName), library);
  for (const std::string& e : guns.errors) {
    AddProblem(problems, e);
  }
  TrainDataLoad trains = LoadTrainData(dataDir + "/" + std::string(kTrainFileName), library);
  for (const std::string& e : trains.errors) {
    AddProblem(problems, e);
  }
  if (!read.abilities.LoadFromFile(dataDir + "/" + std::string(kAbilityFileName), problem)) {
    AddProblem(problems, problem);
  }
  if (!read.sounds.LoadFromFile(dataDir + "/" + std::string(kSoundsFileName), problem)) {
    AddProblem(problems, problem);
  }
  if (!read.levelEnd.LoadFromFile(dataDir + "/" + std::string(kLevelEndFileName), problem)) {
    AddProblem(problems, problem);
  } else if (guns.IsLoaded() && trains.IsLoaded()) {
    for (const std::string& e : read.levelEnd.CheckRewards(guns.catalogue.gunData, trains.catalogue.trainData)) {
      AddProblem(problems, e);
    }
  }
  if (!read.services.LoadFromFile(dataDir + "/" + std::string(kServicesFileName), problem)) {
    AddProblem(problems, problem);
  }
  RemoteConfigDefaultsLoad remote = LoadRemoteConfigDefaults(dataDir + "/" + kRemoteConfigFileName);
  for (const std::string& e : remote.errors) {
    AddProblem(problems, e);
  }
  // The sum needs levels, bosses, seed values and thresholds together, so any earlier problem
  // skips it.
  if (problems.empty()) {  // every table read: the seeds against the experience table
    for (const std::string& e : CheckExpTableLength(read.levels.levelData, &read.levels.bossData, read.scene,
                                                    trains.catalogue.trainExpData, csvName)) {
      AddProblem(problems, e);
    }
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  read.guns = std::move(guns.catalogue);
  read.trains = std::move(trains.catalogue);
  // Dereferenced only after the return above has ruled out errors; this relies on an error-free
  // load having filled `defaults`.
  read.remoteConfig = *remote.defaults;
  out = std::move(read);
  return true;
}

}  // namespace game
