// check-data: the typed checks first (each through the game's own loader),
// then the generic well-formedness check for every file no typed check claims.
#include "app/DataCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/Cli.h"
#include "app/HudLookCheck.h"
#include "app/desktop/Looks.h"
#include "app/desktop/UiLooks.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataFile.h"
#include "game/abilities/AbilityData.h"
#include "game/audio/SoundSceneValues.h"
#include "game/flow/GameData.h"
#include "game/flow/SceneData.h"
#include "game/level/LevelTables.h"
#include "game/services/RemoteConfigDefaults.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Until the typed tables arrive, a JSON table is checked for being well-formed JSON.
bool CheckJson(const fs::path& path, std::ostream& out, std::ostream& err) {
  std::string text;
  std::string error;
  nlohmann::json doc;
  // The parse runs only when the read succeeded, so error holds the message of whichever step
  // failed and one line reports both cases.
  if (!engine::ReadDataFile(path, text, error) ||
      !engine::ParseJsonDocument(text, path.filename().string(), doc, error)) {
    err << error << "\n";
    return false;
  }
  // size() counts keys for an object and elements for an array, and gives 1 for a bare number or
  // string and 0 for null. The text [1,2,3] is reported as "array with 3 entries".
  out << path.filename().string() << ": " << (doc.is_object() ? "object" : doc.type_name()) << " with "
      << doc.size() << " entries\n";
  return true;
}

// Looks at the raw text only: columns and quoting are not examined, so a file passes once it can
// be read and holds no NUL byte.
bool CheckCsv(const fs::path& path, std::ostream& out, std::ostream& err) {
  std::string text;
  std::string error;
  if (!engine::ReadDataFile(path, text, error)) {
    err << error << "\n";
    return false;
  }
  // Searching for the character '\0' finds a NUL anywhere in the string, because std::string keeps
  // its length separately. The byte offset is turned into a line number for the message.
  if (const auto nul = text.find('\0'); nul != std::string::npos) {
    err << path.string() << ": line " << engine::LineAndColumn(text, nul).first << ": contains a NUL byte\n";
    return false;
  }
  // Counts newlines, plus one for a last line that does not end in one. "a\nb" gives 1 + 1 = 2,
  // "a\nb\n" gives 2 + 0 = 2, and an empty file gives 0. A header line counts as a row.
  const auto rows = std::count(text.begin(), text.end(), '\n') + (!text.empty() && text.back() != '\n' ? 1 : 0);
  out << path.filename().string() << ": " << rows << " rows\n";
  return true;
}

// LD.csv with bosses.json and maps.json: the level table's boss numbers are
// checked against the boss table, so the three are one check. Each file is
// still read on its own, so a broken boss table does not hide a broken map
// table.
bool CheckLevelTables(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  const fs::path dir(context.dataDir);
  std::string error;

  game::BossData bosses;
  bool bossesOk = bosses.LoadFromFile((dir / game::kBossFileName).string(), error);
  // A boss table that loads but names something the skeletons lack still ends up as not ok, which
  // also keeps it away from the level check further down. Without a skeleton library this step is
  // skipped.
  if (bossesOk && context.skeletons != nullptr) {
    for (const std::string& problem : bosses.CheckSkeletons(*context.skeletons)) {
      err << problem << "\n";
      bossesOk = false;
    }
  }
  // There are three outcomes: a good table gets its summary, a failed load prints error, and
  // skeleton problems, already printed above, add nothing as long as error is empty.
  if (bossesOk) {
    out << game::kBossFileName << ": " << bosses.Count() << (bosses.Count() == 1 ? " boss" : " bosses");
    // Boss numbers start at 1 here, not 0. The result of Find is dereferenced without a test, so
    // after a successful load each number from 1 to Count() must resolve to a boss.
    for (int i = 1; i <= bosses.Count(); ++i) {
      out << (i == 1 ? ": " : ", ") << i << " " << game::BossNameText(bosses.Find(i)->bossName);
    }
    out << "; " << bosses.prefabs.size() << " prefabs\n";
  } else if (!error.empty()) {
    err << error << "\n";
  }

  game::MapData maps;
  // The same error string is handed on to this load, so the boss message has to be printed before
  // this point.
  const bool mapsOk = maps.LoadFromFile((dir / game::kMapFileName).string(), error);
  if (mapsOk) {
    out << game::kMapFileName << ": " << maps.maps.size() << (maps.maps.size() == 1 ? " map" : " maps")
        << " starting at levels";
    for (std::size_t i = 0; i < maps.maps.size(); ++i) {
      out << (i == 0 ? " " : ", ") << maps.maps[i].levelStart;
    }
    out << "; " << maps.bgs.size() << " backgrounds\n";
  } else {
    err << error << "\n";
  }

  const std::string csvPath = game::LevelCsvPath(context.dataDir, context.levelCsv);
  // Messages carry only the file name, taken from the path actually read, so with an override they
  // name that file and not LD.csv.
  const std::string csvName = fs::path(csvPath).filename().string();
  game::LevelData levels;
  const game::LevelCsvResult imported = levels.ImportLevelDataCsvFile(csvPath);
  bool levelsOk = imported.ok;
  if (!imported) {
    err << imported.error.Message() << "\n";
  } else {
    // A failed boss table does not stop the level check: it runs with a null boss table, so the
    // other problems in the levels are still listed. This message tells the reader which part was
    // left out.
    if (!bossesOk) {
      err << csvName << ": boss numbers not checked: " << game::kBossFileName << " did not load\n";
    }
    const std::vector<std::string> problems =
        game::CheckLevelContent(levels, bossesOk ? &bosses : nullptr, &imported.lines, csvName);
    for (const std::string& problem : problems) {
      err << problem << "\n";
    }
    // The level table counts as good only if its boss numbers could be checked too. With a failed
    // boss table it gets no summary line, even when no other problem was found.
    levelsOk = bossesOk && problems.empty();
  }
  if (levelsOk) {
    out << csvName << ": " << game::DescribeLevelTable(game::CountLevelTable(levels)) << "\n";
  }
  // The three results are joined only here, after each table has printed its own report. An early
  // return higher up would hide the problems of the later tables.
  return bossesOk && mapsOk && levelsOk;
}

bool CheckSceneData(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  game::SceneData scene;
  std::string error;
  if (!scene.LoadFromFile((fs::path(context.dataDir) / game::kSceneFileName).string(), error)) {
    err << error << "\n";
    return false;
  }
  // Without a skeleton library the scene is judged on its own load alone; the run as a whole still
  // fails, through CheckSkeletons.
  if (context.skeletons != nullptr) {
    const std::vector<std::string> problems = scene.CheckSkeletons(*context.skeletons);
    for (const std::string& p : problems) {
      err << p << "\n";
    }
    if (!problems.empty()) {
      return false;
    }
  }
  out << game::kSceneFileName << ": " << scene.Describe() << "\n";
  return true;
}

bool CheckSkeletons(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  // A non-null library means RunCheckData has already loaded the file successfully, so only the
  // summary is left to print.
  if (context.skeletons != nullptr) {
    out << context.skeletons->Summary() << "\n";
    return true;
  }
  // Read again only to say why it does not load.
  engine::SkeletonLibrary skeletons;
  std::string error;
  if (!skeletons.LoadFile(fs::path(context.dataDir) / game::kSkeletonFileName, error)) {
    err << error << "\n";
    return false;
  }
  out << skeletons.Summary() << "\n";
  return true;
}


// Works for any load result that has an errors list and IsLoaded(). The messages are printed first
// in every case, and the verdict comes from IsLoaded(), not from the list being empty.
template <typename Load>
bool ReportLoad(const Load& load, std::ostream& err) {
  for (const std::string& e : load.errors) {
    err << e << "\n";
  }
  return load.IsLoaded();
}

bool CheckGuns(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  const game::GunDataLoad load =
      game::LoadGunData(fs::path(context.dataDir) / game::kGunFileName, context.skeletons.get());
  if (!ReportLoad(load, err)) {
    return false;
  }
  out << game::kGunFileName << ": " << load.catalogue.gunData.Count() << " guns, "
      << load.catalogue.impostorGuns.size() << " crew weapons\n";
  return true;
}

bool CheckTrains(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  const game::TrainDataLoad load =
      game::LoadTrainData(fs::path(context.dataDir) / game::kTrainFileName, context.skeletons.get());
  if (!ReportLoad(load, err)) {
    return false;
  }
  out << game::kTrainFileName << ": " << load.catalogue.trainData.Count() << " trains, experience for "
      << load.catalogue.trainExpData.MaxLevel() << " train levels\n";
  return true;
}

bool CheckRemoteConfig(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  const game::RemoteConfigDefaultsLoad load =
      game::LoadRemoteConfigDefaults(fs::path(context.dataDir) / game::kRemoteConfigFileName);
  for (const std::string& e : load.errors) {
    err << e << "\n";
  }
  // The verdict here is whether defaults is set, which is why this check prints its errors itself
  // and does not go through ReportLoad.
  if (!load.defaults) {
    return false;
  }
  // The number comes from the constant kRemoteConfigKeyCount and is not counted from the loaded
  // defaults.
  out << game::kRemoteConfigFileName << ": defaults for " << game::kRemoteConfigKeyCount << " keys\n";
  return true;
}

// A table loaded by its own loader: its message (one problem a line) on
// err when it fails, else its one-line summary on out.
template <typename Table, typename Load, typename Describe>
bool CheckTable(std::ostream& out, std::ostream& err, Load load, Describe describe) {
  // The table is local to the call and is gone once its summary is printed. Callers name only
  // Table; the types of load and describe are deduced from the lambdas they pass, which run before
  // this returns and so may capture by reference.
  Table table;
  std::string error;
  if (!load(table, error)) {
    err << error;
    // Ends the message with exactly one added newline if it lacks one: "a\nb" gets one, "a\n" is
    // left as it is. An empty message prints nothing, and the failure then shows only in the
    // return value.
    if (!error.empty() && error.back() != '\n') {
      err << "\n";
    }
    return false;
  }
  out << describe(table) << "\n";
  return true;
}

bool CheckAbilities(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  return CheckTable<game::AbilityCatalogue>(
      out, err,
      [&](game::AbilityCatalogue& t, std::string& e) {
        return t.LoadFromFile((fs::path(context.dataDir) / game::kAbilityFileName).string(), e);
      },
      [](const game::AbilityCatalogue& t) { return t.Describe(); });
}

bool CheckSounds(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  return CheckTable<game::SoundSceneValues>(
      out, err,
      [&](game::SoundSceneValues& t, std::string& e) {
        return t.LoadFromFile((fs::path(context.dataDir) / game::kSoundsFileName).string(), e);
      },
      [](const game::SoundSceneValues&) {
        // The count is a constant of the game, so the loaded table is not looked at and its
        // parameter has no name.
        return std::string(game::kSoundsFileName) + ": settings for " + std::to_string(game::kSingleSoundFxCount) +
               " sounds";
      });
}

// The level's end: popups and the reward bar, its steps held against the gun
// and train catalogues when those can be read.
bool CheckLevelEnd(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  return CheckTable<game::LevelEndData>(
      out, err,
      [&](game::LevelEndData& t, std::string& e) {
        // On failure the loader's message is already in e, which CheckTable prints, so returning
        // false is enough.
        if (!t.LoadFromFile((fs::path(context.dataDir) / game::kLevelEndFileName).string(), e)) {
          return false;
        }
        // The context carries only skeletons, so both catalogues are read again here. They are
        // loaded with a null skeleton library because skeleton problems are reported by CheckGuns
        // and CheckTrains.
        const game::GunDataLoad guns = game::LoadGunData(fs::path(context.dataDir) / std::string(game::kGunFileName),
                                                         nullptr);
        const game::TrainDataLoad trains =
            game::LoadTrainData(fs::path(context.dataDir) / std::string(game::kTrainFileName), nullptr);
        // The reward steps go unchecked in this case, but the run still fails through the check of
        // the catalogue that did not load.
        if (!guns.IsLoaded() || !trains.IsLoaded()) {
          return true;  // their own checks say why
        }
        const std::vector<std::string> problems = t.CheckRewards(guns.catalogue.gunData, trains.catalogue.trainData);
        // The bool from JoinLoadErrors becomes the verdict of the load, and the text it leaves in
        // e is what CheckTable prints.
        return game::JoinLoadErrors(problems, e);
      },
      [](const game::LevelEndData& t) {
        return std::string(game::kLevelEndFileName) + ": " + std::to_string(t.winPopup.coinRates.size()) +
               " multiplier zones, " + std::to_string(t.rewardData.rewards.size()) + " reward steps";
      });
}

bool CheckServices(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  return CheckTable<game::ServicesData>(
      out, err,
      [&](game::ServicesData& t, std::string& e) {
        return t.LoadFromFile((fs::path(context.dataDir) / game::kServicesFileName).string(), e);
      },
      [](const game::ServicesData& t) {
        // Adds up the timers of all days: two days with 2 and 3 timers are reported as 5
        // reminders.
        std::size_t reminders = 0;
        for (const game::InDayTimer& day : t.noticeCalendar.inDayTimers) {
          reminders += day.indayTimer.size();
        }
        return std::string(game::kServicesFileName) + ": ad settings and " + std::to_string(reminders) +
               " reminders";
      });
}

// The window's look of every sprite, skeleton and effect, and of every UI sprite.
template <typename LookTable>
bool CheckLookTable(const DataCheckContext& context, std::string_view fileName, std::ostream& out,
                    std::ostream& err) {
  // Load is given the data folder and not a file path, so fileName serves only the summary line. A
  // wrong name passed here would mislabel the output without changing what is read.
  return CheckTable<LookTable>(
      out, err, [&](LookTable& t, std::string& e) { return t.Load(context.dataDir, &e); },
      [&](const LookTable& t) { return std::string(fileName) + ": " + std::to_string(t.Count()) + " looks"; });
}

bool CheckLooks(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  return CheckLookTable<Looks>(context, kLooksFileName, out, err);
}

bool CheckUiLooks(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  return CheckLookTable<UiLooks>(context, kUiLooksFileName, out, err);
}

// The tables against each other, when both can be read (one that cannot has
// already said why): the same cross rules the start-up holds them to, with
// the level table's lines in the messages.
bool CheckTablesTogether(const DataCheckContext& context, std::ostream& out, std::ostream& err) {
  game::SceneData scene;
  std::string error;
  // The message in error is dropped on purpose in this function; CheckSceneData, CheckLevelTables,
  // CheckTrains each print it for their own table. Returning true means "nothing to compare", not
  // "valid".
  if (!scene.LoadFromFile((fs::path(context.dataDir) / game::kSceneFileName).string(), error)) {
    return true;
  }
  const std::string csvPath = game::LevelCsvPath(context.dataDir, context.levelCsv);
  game::LevelData levels;
  const game::LevelCsvResult imported = levels.ImportLevelDataCsvFile(csvPath);
  if (!imported) {
    return true;
  }
  const std::string csvName = fs::path(csvPath).filename().string();
  // Needs only a level table that could be imported. It therefore runs even when CheckLevelTables
  // found problems in the content of the levels.
  const std::vector<std::string> problems = game::CheckEnemyTemplates(levels, scene, &imported.lines, csvName);
  for (const std::string& problem : problems) {
    err << problem << "\n";
  }
  if (problems.empty()) {
    out << csvName << " and " << game::kSceneFileName << ": every enemy kind sent has its template\n";
  }
  // The seeds a level gives against the experience table.
  const game::TrainDataLoad trains =
      game::LoadTrainData(fs::path(context.dataDir) / std::string(game::kTrainFileName), nullptr);
  game::BossData bosses;
  const bool bossesOk = bosses.LoadFromFile((fs::path(context.dataDir) / game::kBossFileName).string(), error);
  // Only the experience check needs these two tables. If either is unreadable that check is
  // skipped, but enemy template problems found above must still fail the run.
  if (!trains.IsLoaded() || !bossesOk) {
    return problems.empty();
  }
  const std::vector<std::string> expProblems =
      game::CheckExpTableLength(levels, &bosses, scene, trains.catalogue.trainExpData, csvName);
  for (const std::string& problem : expProblems) {
    err << problem << "\n";
  }
  if (expProblems.empty()) {
    out << game::kTrainFileName << ": the experience table outlasts the seeds of every level\n";
  }
  return problems.empty() && expProblems.empty();
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order is the order of the output. A file name listed here is kept from the
// generic check, so an entry must name the files it really covers. Empty lists mark cross checks,
// which add nothing to the file count.
const std::vector<TypedTableCheck>& TypedTableChecks() {
  // Later typed tables (rewards...) plug in here; until then they get the
  // generic check below.
  static const std::vector<TypedTableCheck> checks = {
      {{std::string(game::kLevelCsvFileName), std::string(game::kBossFileName), std::string(game::kMapFileName)},
       &CheckLevelTables},
      {{std::string(game::kSceneFileName)}, &CheckSceneData},
      {{std::string(game::kSkeletonFileName)}, &CheckSkeletons},
      {{std::string(game::kGunFileName)}, &CheckGuns},
      {{std::string(game::kTrainFileName)}, &CheckTrains},
      {{std::string(game::kRemoteConfigFileName)}, &CheckRemoteConfig},
      {{std::string(game::kAbilityFileName)}, &CheckAbilities},
      {{std::string(game::kSoundsFileName)}, &CheckSounds},
      {{std::string(game::kLevelEndFileName)}, &CheckLevelEnd},
      {{std::string(game::kServicesFileName)}, &CheckServices},
      {{std::string(kLooksFileName)}, &CheckLooks},
      {{std::string(kUiLooksFileName)}, &CheckUiLooks},
      {{}, &CheckTablesTogether},  // reads only files claimed above
      {{}, &CheckHudLooks},        // likewise
  };
  return checks;
}

int RunCheckData(const std::string& dataDir, const std::string& levelCsv, std::ostream& out, std::ostream& err) {
  // With an error_code, is_directory returns false on failure instead of throwing, so a path that
  // cannot be examined is answered with an exit status.
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    err << "check-data: data folder '" << dataDir << "' does not exist\n";
    return kExitBadInput;
  }
  DataCheckContext context{dataDir, levelCsv, nullptr};
  {
    // The library is loaded before any check runs, because each of them receives this context. On
    // failure the message is dropped and the pointer stays null; CheckSkeletons then reads the
    // file again to report the reason.
    auto skeletons = std::make_shared<engine::SkeletonLibrary>();
    std::string error;
    if (skeletons->LoadFile(fs::path(dataDir) / game::kSkeletonFileName, error)) {
      context.skeletons = std::move(skeletons);
    }
  }
  bool ok = true;
  std::size_t fileCount = 0;
  std::vector<std::string> claimed;
  for (const TypedTableCheck& typed : TypedTableChecks()) {
    // The check is called on its own line, before its result is joined. Written as ok &&
    // typed.check(...), the first failure would skip the remaining checks and their problems would
    // go unreported.
    const bool good = typed.check(context, out, err);
    ok = ok && good;
    fileCount += typed.files.size();
    claimed.insert(claimed.end(), typed.files.begin(), typed.files.end());
  }

  std::vector<fs::path> files;
  // Lists the folder itself and does not enter subfolders. The extension test is case-sensitive,
  // so a name ending in ".JSON" is passed over.
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    const auto ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".json" && ext != ".csv")) {
      continue;
    }
    const std::string name = entry.path().filename().string();
    const bool isClaimed = std::find(claimed.begin(), claimed.end(), name) != claimed.end();
    // CheckLevelTables has already read the override, so it is left out here if it lies in the
    // data folder. equivalent asks whether both paths lead to the same file, so a relative and an
    // absolute spelling still match.
    const bool isOverride = !levelCsv.empty() && fs::equivalent(entry.path(), levelCsv, ec);
    if (!isClaimed && !isOverride) {
      files.push_back(entry.path());
    }
  }
  // The directory iterator gives no fixed order; sorting makes the output the same from run to
  // run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // The filter above let through only ".json" and ".csv", so whatever is not JSON here is CSV.
    const bool good = file.extension() == ".json" ? CheckJson(file, out, err) : CheckCsv(file, out, err);
    ok = ok && good;
  }
  // The total is the claimed names plus the files checked generically: 14 names are claimed in the
  // list above, so a folder with 2 further tables reports 16.
  fileCount += files.size();
  if (!ok) {
    err << "check-data: the data in " << dataDir << " has problems (listed above)\n";
    return kExitBadInput;
  }
  out << "check-data: all " << fileCount << " data files in " << dataDir << " are valid\n";
  return kExitOk;
}

}  // namespace app
