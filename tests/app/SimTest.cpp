// `railguard sim` end to end, in process, on the shipped data: flags and
// exit statuses, the report's fields and types, the analytics file, several
// levels through one store, the time limit, and the same run twice.
#include "app/Sim.h"
#include "game/flow/GameSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyTemplates.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/train/TrainController.h"
#include "support/CommandLineRun.h"
#include "support/ScratchDir.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using Result = testsupport::CommandLineResult;
using testsupport::RunCli;

// A quiet sim on a throwaway store, plus `args`.
Result QuietSim(std::vector<std::string> args) {
  // The caller's flags go last, so a test that passes --store again, as one bad-flag case does,
  // puts its value after the in-memory one. Tests that need the progress lines or a store on disk
  // call RunCli directly.
  std::vector<std::string> all = {"sim", "--store", ":memory:", "--quiet"};
  all.insert(all.end(), args.begin(), args.end());
  return RunCli(all);
}

nlohmann::ordered_json Report(const Result& r) {
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // After a failed run the parse below may throw, but the status and the error text have been
  // recorded by then.
  EXPECT_EQ(r.status, kExitOk) << r.err;
  return nlohmann::ordered_json::parse(r.out);
}

// A file that cannot be opened gives an empty string, which then fails in the caller's JSON parse.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Wall time is real elapsed time and differs between equal runs, so its number is replaced by an
// underscore before two reports are compared. The pattern expects exactly one space after the
// colon, as the report prints it.
std::string WithoutWallSeconds(const std::string& report) {
  return std::regex_replace(report, std::regex("\"wallSeconds\": [0-9.e+-]+"), "\"wallSeconds\": _");
}

TEST(SimCommand, BadFlagsAndBadDataExitWithStatusTwoAndNameTheProblem) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path emptyData = dir.path() / "empty";
  fs::create_directories(emptyData);
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{"--bot", "clever"}, "--bot"},
      {{"--bot", ""}, "--bot"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "-0.5"}, "--dt"},
      {{"--dt", "1"}, "--dt"},
      {{"--dt", "fast"}, "--dt"},
      {{"--levels", "0"}, "--levels"},
      {{"--level", "99999"}, "--level"},
      {{"--arrive"}, "--arrive"},
      {{"--data", "/nonexistent/railguard-data"}, "--data"},
      {{"--data", emptyData.string()}, "bad data"},
      {{"--store", dir.path().string()}, "--store"},
      {{"--report", "/nonexistent/railguard/report.json"}, "--report"},
      {{"--analytics-out", "/nonexistent/railguard/events.jsonl"}, "--analytics-out"},
  };
  for (const Case& c : cases) {
    const Result r = QuietSim(c.args);
    EXPECT_EQ(r.status, kExitBadInput) << c.args[0] << " " << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << "no report for a run that did not happen";
  }
}

// A save the game could not write would make a run that looks complete and
// keeps nothing: both front ends refuse it before they start, naming the file.
TEST(SimCommand, BothFrontEndsRefuseASaveFileTheyCannotWrite) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path save = dir.path() / "save.db";
  ASSERT_EQ(RunCli({"sim", "--quiet", "--store", save.string(), "--level", "1", "--bot", "idle"}).status,
            kExitOk);
  fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  const Result sim = RunCli({"sim", "--quiet", "--store", save.string()});
  EXPECT_EQ(sim.status, kExitBadInput) << sim.err;
  EXPECT_NE(sim.err.find(save.string()), std::string::npos) << sim.err;
  EXPECT_NE(sim.err.find("read-only"), std::string::npos) << sim.err;
  EXPECT_TRUE(sim.out.empty());

  // The window opens the store before its display, so no display is needed to see it refused.
  const char* display = std::getenv("DISPLAY");
  const std::string previous = display != nullptr ? display : "";
  ::setenv("DISPLAY", ":railguard-no-such-display", 1);
  const Result play = RunCli({"play", "--store", save.string()});
  if (display != nullptr) {
    ::setenv("DISPLAY", previous.c_str(), 1);
  } else {
    ::unsetenv("DISPLAY");
  }
  EXPECT_EQ(play.status, kExitBadInput) << play.err;
  EXPECT_NE(play.err.find(save.string()), std::string::npos) << play.err;
  EXPECT_NE(play.err.find("read-only"), std::string::npos) << play.err;
}

// A damaged or hand-edited saved level starts the run in the table, not past it.
TEST(SimCommand, ASavedLevelOutsideTheTableStartsInsideIt) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path save = dir.path() / "save.db";
  for (const int saved : {-2, 0, 99999}) {
    SCOPED_TRACE(saved);
    {
      std::string error;
      auto store = engine::SqliteStore::Open(save, &error);
      ASSERT_NE(store, nullptr) << error;
      store->SetInt(game::SavedKeyName::CurrentLevel, saved);
    }
    const nlohmann::ordered_json report =
        Report(RunCli({"sim", "--quiet", "--store", save.string(), "--bot", "idle"}));
    const int maxLevel = testsupport::ShippedGameData().levels.levelData.MaxLevel();
    EXPECT_EQ(report["levels"][0]["level"], saved < 1 ? 1 : maxLevel);
    EXPECT_NE(report["levels"][0]["result"], "timeout");
  }
}

// "--levels K" begins exactly as a one-level run, and a level played again
// in the same run is a new fight, not a copy of the first.
TEST(SimCommand, ALongerRunStartsLikeAOneLevelRunAndAReplayIsANewFight) {
  for (const char* seed : {"3", "11"}) {
    SCOPED_TRACE(seed);
    const nlohmann::ordered_json one = Report(QuietSim({"--level", "1", "--seed", seed}));
    const nlohmann::ordered_json three = Report(QuietSim({"--level", "1", "--seed", seed, "--levels", "3"}));
    ASSERT_EQ(three["levels"].size(), 3u);
    EXPECT_EQ(three["levels"][0], one["levels"][0]);
  }
  // The idle bot loses level 1, so a two-level run plays it twice.
  const nlohmann::ordered_json twice = Report(QuietSim({"--level", "1", "--seed", "5", "--bot", "idle", "--levels", "2"}));
  ASSERT_EQ(twice["levels"][0]["result"], "lose");
  ASSERT_EQ(twice["levels"][1]["level"], 1);
  EXPECT_NE(twice["levels"][0], twice["levels"][1]) << "the replay repeated the first fight";
  EXPECT_EQ(game::GameSession::LevelSeed(5, 0), 5u);
  EXPECT_NE(game::GameSession::LevelSeed(5, 1), game::GameSession::LevelSeed(5, 2));
  EXPECT_NE(game::GameSession::LevelSeed(5, 1), game::GameSession::LevelSeed(6, 1));
}

// A working remote configuration changes what its values drive: served
// from a file, "LevelStartHasBouncingPiercingshot" = 1 lets the bouncing and
// piercing bullets into level 1's rolls (the built-in 3 keeps them out), so
// the same seeds play differently, and the fetched values are saved for the
// next run. (Whether the bot then takes one depends on the balance, so only
// the built-in side, where it never can, is held exactly.)
TEST(SimCommand, AWorkingRemoteConfigurationChangesWhatItsValuesDrive) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path served = dir.Write("remote.json", R"({"LevelStartHasBouncingPiercingshot": 1, "JoystickType": 2})");
  const auto takesBouncingOrPiercing = [](const nlohmann::ordered_json& report) {
    for (const auto& name : report["levels"][0]["abilities"]) {
      if (name == "BouncingBullet" || name == "Piercingshot") {
        return true;
      }
    }
    return false;
  };
  int differing = 0;
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const std::string s = std::to_string(seed);
    const nlohmann::ordered_json plain = Report(QuietSim({"--level", "1", "--seed", s}));
    const nlohmann::ordered_json remote =
        Report(QuietSim({"--level", "1", "--seed", s, "--remote-config", "file://" + served.string()}));
    EXPECT_FALSE(takesBouncingOrPiercing(plain));
    differing += plain["levels"] != remote["levels"] ? 1 : 0;
  }
  EXPECT_GE(differing, 1) << "the served values changed nothing in eight fights";

  const fs::path save = dir.path() / "save.db";
  ASSERT_EQ(RunCli({"sim", "--quiet", "--store", save.string(), "--level", "1", "--remote-config",
                    "file://" + served.string()})
                .status,
            kExitOk);
  std::string error;
  auto store = engine::SqliteStore::Open(save, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("LevelStartHasBouncingPiercingshot", -1), 1);
  EXPECT_EQ(store->GetInt("JoystickType", -1), 2);
}

TEST(SimCommand, TheReportHasEveryFieldAsRealCountsOfTheRun) {
  const nlohmann::ordered_json report = Report(QuietSim({"--level", "1", "--seed", "7"}));
  EXPECT_EQ(report["seed"], 7);
  EXPECT_EQ(report["dt"], 0.016667);
  ASSERT_EQ(report["levels"].size(), 1u);
  const auto& level = report["levels"][0];
  EXPECT_EQ(level["level"], 1);
  const std::string result = level["result"];
  EXPECT_TRUE(result == "win" || result == "lose" || result == "timeout") << result;
  // simSeconds is the frames at the frame time.
  const double frames = level["frames"].get<double>();
  EXPECT_GT(frames, 0.0);
  // The frame time is narrowed to float before multiplying, and the 0.001 leaves room for the
  // report's rounding to whole milliseconds.
  EXPECT_NEAR(level["simSeconds"].get<double>(), frames * static_cast<float>(1.0 / 60.0), 0.001);
  for (const char* count : {"kills", "bossKills", "coinsEarned", "eggs", "trainLevel", "checkpoints", "waves",
                            "turns"}) {
    ASSERT_TRUE(level[count].is_number_integer()) << count;
    EXPECT_GE(level[count].get<int>(), 0) << count;
  }
  EXPECT_GE(level["trainLevel"].get<int>(), 1);
  EXPECT_TRUE(level["abilities"].is_array());
  EXPECT_TRUE(level["revived"].is_boolean());
  // Positions reached nest: every checkpoint reached has a wave, every wave a turn.
  EXPECT_GE(level["turns"].get<int>(), level["waves"].get<int>());
  EXPECT_GE(level["waves"].get<int>(), level["checkpoints"].get<int>());
  // The table is indexed by level number, so entry 1 is the level that --level 1 plays.
  const game::Level& table = testsupport::ShippedGameData().levels.levelData.levels[1];
  EXPECT_LE(level["checkpoints"].get<int>(), static_cast<int>(table.checkpointStations.size()));
  if (result == "win") {
    // A win has been through every checkpoint, wave and turn of the level.
    int waves = 0;
    int turns = 0;
    for (const auto& checkpoint : table.checkpointStations) {
      waves += static_cast<int>(checkpoint.waves.size());
      for (const auto& wave : checkpoint.waves) {
        turns += static_cast<int>(wave.turns.size());
      }
    }
    EXPECT_EQ(level["checkpoints"].get<int>(), static_cast<int>(table.checkpointStations.size()));
    EXPECT_EQ(level["waves"].get<int>(), waves);
    EXPECT_EQ(level["turns"].get<int>(), turns);
  }
  const auto& totals = report["totals"];
  EXPECT_EQ(totals["wins"].get<int>() + totals["losses"].get<int>() + totals["timeouts"].get<int>(), 1);
  // Maps the singular result to its plural key: "win" looks in "wins". With the sum of 1 checked
  // above, this proves the level was counted under its own result and no other.
  EXPECT_EQ(totals[result == "win" ? "wins" : result == "lose" ? "losses" : "timeouts"], 1);
  // With a single level the total is the same millisecond count, so the two must be equal without
  // a tolerance.
  EXPECT_EQ(totals["simSeconds"], level["simSeconds"]);
  EXPECT_GE(totals["wallSeconds"].get<double>(), 0.0);
}

TEST(SimCommand, TheReportShowsTheCrewAboardAndTheMineCartTurns) {
  // A new save: the gunner boards on level 1.
  const nlohmann::ordered_json first = Report(QuietSim({"--level", "1", "--seed", "1"}));
  EXPECT_EQ(first["levels"][0]["crew"], (nlohmann::ordered_json{"gunner"}));
  EXPECT_EQ(first["levels"][0]["mineCartTurns"], 0);
  // Level 3 on a new save: the driver comes by mine cart and the level gets past it.
  const nlohmann::ordered_json third = Report(QuietSim({"--level", "3", "--seed", "2"}));
  const auto& level = third["levels"][0];
  EXPECT_EQ(level["crew"], (nlohmann::ordered_json{"gunner", "driver"}));
  EXPECT_GE(level["mineCartTurns"].get<int>(), 1);
  EXPECT_GT(level["turns"].get<int>(), level["mineCartTurns"].get<int>());
}

TEST(SimCommand, TheSameSeedAndFlagsGiveTheSameReportByteForByte) {
  // Several levels, so the later levels' seeds and the store carried between them are covered too.
  const Result first = QuietSim({"--level", "1", "--levels", "3", "--seed", "3"});
  const Result second = QuietSim({"--level", "1", "--levels", "3", "--seed", "3"});
  ASSERT_EQ(first.status, kExitOk) << first.err;
  ASSERT_EQ(second.status, kExitOk) << second.err;
  EXPECT_EQ(WithoutWallSeconds(first.out), WithoutWallSeconds(second.out));
  // Makes sure the replacement really happened. If the key's format changed, the comparison above
  // would include real time and pass or fail by chance.
  EXPECT_NE(WithoutWallSeconds(first.out).find("\"wallSeconds\": _"), std::string::npos);
}

TEST(SimCommand, AnalyticsLinesAreJsonObjectsThatMatchTheReport) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path events = dir.path() / "events.jsonl";
  const nlohmann::ordered_json report = Report(QuietSim({"--level", "1", "--analytics-out", events.string()}));
  std::ifstream in(events);
  std::vector<std::string> names;
  std::string line;
  int seq = 0;
  while (std::getline(in, line)) {
    const nlohmann::json object = nlohmann::json::parse(line);
    ASSERT_TRUE(object.is_object()) << line;
    EXPECT_EQ(object["seq"], ++seq);
    names.push_back(object["event"]);
  }
  ASSERT_FALSE(names.empty());
  // Names carry the version without its dots and the level in three digits.
  std::string version = RAILGUARD_VERSION;
  version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "LEVEL_PLAY_" + version + "_001"), names.end());
  // Each turn reached announced its enemies once.
  const std::string turnPrefix = "LEVEL_P_" + version + "_001_CP_";
  const auto turnStarts = std::count_if(names.begin(), names.end(), [&](const std::string& n) {
    return n.rfind(turnPrefix, 0) == 0;
  });
  EXPECT_EQ(turnStarts, report["levels"][0]["turns"].get<int>());
  // A new save's first level opens with the tutorial, which the bot taps
  // before the first turn: start, step, complete, in that order.
  const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name); };
  const auto tutorialStart = at("TUTORIAL_START_" + version);
  const auto tutorialStep = at("TUTORIAL_STEP_1_" + version);
  const auto tutorialComplete = at("TUTORIAL_COMPLETE_" + version);
  ASSERT_NE(tutorialComplete, names.end());
  EXPECT_LT(tutorialStart, tutorialStep);
  EXPECT_EQ(tutorialStep + 1, tutorialComplete);
  EXPECT_LT(tutorialComplete, at(turnPrefix + "1_1_1"));
  if (report["levels"][0]["result"] == "win") {
    EXPECT_NE(std::find(names.begin(), names.end(), "LEVEL_CP_WIN_" + version + "_001"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "LEVEL_WIN_" + version + "_001"), names.end());
  }
}

TEST(SimCommand, LevelsFollowEachOtherThroughOneStore) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path save = dir.path() / "save.db";
  // A store on disk is used because the test opens the save afterwards and then resumes from it
  // with a second command.
  const Result r = RunCli({"sim", "--quiet", "--store", save.string(), "--level", "1", "--levels", "3"});
  const nlohmann::ordered_json report = Report(r);
  ASSERT_EQ(report["levels"].size(), 3u);
  // Follows the level that should be played next. With the results win, lose, win, the levels must
  // be 1, 2, 2, and the value ends at 3, which is also what the save must hold.
  int expected = 1;
  double seconds = 0.0;
  for (const auto& level : report["levels"]) {
    EXPECT_EQ(level["level"], expected);
    // A win moves on to the next level; a loss or a time-out plays the same one again.
    expected += level["result"] == "win" ? 1 : 0;
    seconds += level["simSeconds"].get<double>();
  }
  // The report adds whole milliseconds while this loop adds doubles, so the last bits may differ.
  EXPECT_NEAR(report["totals"]["simSeconds"].get<double>(), seconds, 1e-6);
  std::string error;
  auto store = engine::SqliteStore::Open(save, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt(game::SavedKeyName::CurrentLevel, 0), expected);

  // Without --level the run starts where the save left off.
  const nlohmann::ordered_json resumed = Report(RunCli({"sim", "--quiet", "--store", save.string()}));
  // Only the first level is compared, since the resumed run may itself move the save on.
  EXPECT_EQ(resumed["levels"][0]["level"], expected);
}

TEST(SimCommand, AReportFileGetsTheReportAndStandardErrorAProgressLinePerLevel) {
  testsupport::ScratchDir dir("railguard-sim");
  const fs::path file = dir.path() / "report.json";
  // No --quiet here, because the progress lines on standard error are part of what is tested.
  const Result r =
      RunCli({"sim", "--store", ":memory:", "--level", "1", "--levels", "2", "--report", file.string()});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // With --report the document goes to the file, and standard output stays empty.
  EXPECT_TRUE(r.out.empty()) << r.out;
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(ReadText(file));
  ASSERT_EQ(report["levels"].size(), 2u);
  // The groups are level, result, kills, train level and hit points. The last one is matched but
  // not compared, since the report has no such key.
  const std::regex progress(R"(level (\d+): (win|lose|timeout) in \d+\.\d s, (\d+) kills?, train level (\d+), train at (\d+) %)");
  std::vector<std::smatch> lines;
  // The matches stored in lines hold iterators into this string, so it must outlive them.
  const std::string err = r.err;
  for (auto it = std::sregex_iterator(err.begin(), err.end(), progress); it != std::sregex_iterator(); ++it) {
    lines.push_back(*it);
  }
  ASSERT_EQ(lines.size(), 2u) << r.err;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& level = report["levels"][i];
    EXPECT_EQ(std::stoi(lines[i][1]), level["level"].get<int>());
    EXPECT_EQ(lines[i][2].str(), level["result"].get<std::string>());
    EXPECT_EQ(std::stoi(lines[i][3]), level["kills"].get<int>());
    EXPECT_EQ(std::stoi(lines[i][4]), level["trainLevel"].get<int>());
  }
}

// An enemy that breaks the train on its first step while the level's revival
// is still unused, then falls: every level it plays in comes to the revival offer.
class TrainBreakerEnemy : public game::BaseEnemy {
 public:
  // Breaks the train at most once per level, then kills itself. Once the revival has been taken
  // the first branch is skipped, so later enemies just fall and the level can be won. If the
  // revival is declined, the train stays broken and the level is lost.
  void MoveUpdate() override {
    if (isDeath) {
      return;
    }
    game::TrainController& train = game::TrainController::Instance();
    // The hit point check matters when several enemies step together: the first takes the train to
    // 0, and the others must not hit a broken train again.
    if (!game::GameManager::Instance().isReviveShown && train.CurrentHp() > 0) {
      train.TakeDamage(train.CurrentHp(), false);
    }
    // Taking its full hit points counts as a kill, which is why both bots end with kills above 0.
    TakeDamage(currentHp, false);
  }
};

TEST(SimRun, TheSmartBotRevivesWhereTheIdleBotLoses) {
  // Held until the end of the test, so the replacement enemies stay in place for both bots' runs.
  std::vector<game::EnemyTemplates::Scoped> kinds;
  std::vector<int> registered;
  for (const auto& checkpoint : testsupport::ShippedGameData().levels.levelData.levels[1].checkpointStations) {
    for (const auto& wave : checkpoint.waves) {
      for (const auto& turn : wave.turns) {
        for (const auto& group : turn.enemies) {
          // Level 1 can use the same enemy index in many groups, but each index is registered
          // once: groups 1, 3, 1 would register 1 and 3.
          if (std::find(registered.begin(), registered.end(), group.index) == registered.end()) {
            registered.push_back(group.index);
            game::EnemyKind kind;
            kind.addKind = [](engine::SceneObject& root) -> game::BaseEnemy& {
              return root.AddComponent<TrainBreakerEnemy>();
            };
            kinds.emplace_back(group.index, std::move(kind));
          }
        }
      }
    }
  }
  for (const SimBotKind bot : {SimBotKind::Smart, SimBotKind::Idle}) {
    // A fresh store for each bot, so the idle bot does not start from the level the smart bot has
    // won.
    engine::MemoryStore store;
    SimSettings settings;
    settings.bot = bot;
    // Bounds the run: a level that got stuck would end as a timeout and fail the result checks
    // instead of running on.
    settings.levelTimeLimitSeconds = 600.0;
    app::Sim sim(testsupport::ShippedGameData(), store, settings);
    const SimLevelResult level = sim.PlayLevel(1);
    if (bot == SimBotKind::Smart) {
      EXPECT_TRUE(level.revived);
      EXPECT_EQ(level.result, SimOutcome::Win);
      // The win moves the saved level from 1 to 2. The fallback of 0 differs from both expected
      // values, so a key that was never written cannot pass.
      EXPECT_EQ(store.GetInt(game::SavedKeyName::CurrentLevel, 0), 2);
    } else {
      EXPECT_FALSE(level.revived);
      EXPECT_EQ(level.result, SimOutcome::Lose);
      EXPECT_EQ(level.checkpoints, 1) << "lost in the first fight";
      EXPECT_EQ(store.GetInt(game::SavedKeyName::CurrentLevel, 0), 1);
    }
    EXPECT_GT(level.kills, 0);
  }
}

TEST(SimRun, OnTheFirstBossLevelTheSmartBotKillsTheBossAndTheIdleBotDoesNot) {
  const int firstBossLevel = [] {
    const game::LevelData& levels = testsupport::ShippedGameData().levels.levelData;
    for (int l = 1; l <= levels.MaxLevel(); ++l) {
      for (const game::CheckpointStation& c : levels.levels[static_cast<std::size_t>(l)].checkpointStations) {
        for (const game::Wave& w : c.waves) {
          if (w.HasBoss()) {
            return l;
          }
        }
      }
    }
    return 0;
  }();
  ASSERT_GT(firstBossLevel, 0);
  const std::string level = std::to_string(firstBossLevel);
  // Reached as a player reaches it, from a new save: the levels before it
  // give the guns the boss level is tuned for.
  const nlohmann::ordered_json smart = Report(QuietSim({"--levels", level, "--seed", "2"}));
  const auto& played = smart["levels"].back();
  ASSERT_EQ(played["level"], firstBossLevel) << smart.dump();
  EXPECT_GE(played["bossKills"].get<int>(), 1) << played.dump();
  EXPECT_GE(played["eggs"].get<int>(), 1) << "a killed boss drops its egg";
  EXPECT_EQ(played["bossesLeft"], 0);
  const nlohmann::ordered_json idle = Report(QuietSim({"--level", level, "--seed", "2", "--bot", "idle"}));
  EXPECT_EQ(idle["levels"][0]["bossKills"], 0);
}

TEST(SimRun, ALevelStillRunningAtTheTimeLimitIsATimeout) {
  engine::MemoryStore store;
  SimSettings settings;
  settings.firstLevel = 1;
  settings.levelTimeLimitSeconds = 1.0;
  app::Sim sim(testsupport::ShippedGameData(), store, settings);
  const SimLevelResult level = sim.PlayLevel(1);
  EXPECT_EQ(level.result, SimOutcome::Timeout);
  // At 60 frames a second the limit of 1 s is reached after exactly 60 frames. The time as float
  // is 1.00000005 s, which still rounds to 1000 ms.
  EXPECT_EQ(level.frames, 60);
  EXPECT_EQ(level.simMilliseconds, 1000);
  // Nothing was won, so the saved level has not moved.
  EXPECT_EQ(store.GetInt(game::SavedKeyName::CurrentLevel, 0), 1);
}

TEST(SimRun, TheFrameTimeSetsTheFrameCount) {
  // The three runs can share a store because each must end in a timeout, so no win moves the saved
  // level between them.
  engine::MemoryStore store;
  for (const double dt : {1.0 / 30.0, 0.02, 1.0 / 120.0}) {
    SimSettings settings;
    settings.dt = dt;
    settings.levelTimeLimitSeconds = 2.0;
    app::Sim sim(testsupport::ShippedGameData(), store, settings);
    const SimLevelResult level = sim.PlayLevel(1);
    // The frame count reflects the time limit only if the limit ended the level, so another result
    // stops the test here.
    ASSERT_EQ(level.result, SimOutcome::Timeout) << dt;
    // One frame of slack is needed because the float frame time is inexact. As a float, 0.02 is
    // slightly too small, so 100 frames fall just short of 2 s and a 101st may be played, giving
    // about 2.02 s.
    EXPECT_NEAR(static_cast<double>(level.frames) * static_cast<float>(dt), 2.0, static_cast<float>(dt)) << dt;
  }
}

}  // namespace
}  // namespace app
