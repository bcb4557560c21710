// `railguard check-data`: the shipped data passes with one summary line per
// table; broken copies of it fail with status 2 and a message naming file,
// line or entry, and field. Most cases run the real binary, as a designer
// would; the registry and the generic fallback are checked in process.
#include "support/ScratchDir.h"
#include "app/DataCheck.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Cli.h"
#include "game/flow/GameData.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Tests read this folder in place but edit only copies of it, so one case cannot spoil the data
// for the next.
const std::string kShippedData = RAILGUARD_SOURCE_DATA_DIR;

// A file that cannot be opened reads as an empty string, with no error of its own; callers notice
// through what they then fail to find in it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The class hides its base's name, which is why the base is written with its namespace here and in
// the constructor.
class ScratchDir : public testsupport::ScratchDir {
 public:
  ScratchDir() : testsupport::ScratchDir("railguard-datacheck") {}
  // A copy of the shipped data folder (tables only) in `name` below the scratch folder.
  fs::path CopyShipped(const std::string& name) const { return CopyTables(kShippedData, name); }
};

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before a later line reads it or starts the binary.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Replaces the first occurrence of `from`; the test fails if it is not there.
void Edit(const fs::path& path, const std::string& from, const std::string& to) {
  // The search is for exact text, spacing included, so reformatting a shipped table can make an
  // edit miss. The assertion then leaves this helper before the write: the file stays as it was
  // and the failure is recorded, but the calling test runs on.
  std::string text = ReadFile(path);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  text.replace(at, from.size(), to);
  Write(path, text);
}

// The 1-based line of the first line of `path` that starts with `prefix`.
int LineStartingWith(const fs::path& path, const std::string& prefix) {
  // No match gives 0, which is not a valid line number. A caller that hands it straight to
  // SetField changes no field, because lines there count from 1.
  std::istringstream in(ReadFile(path));
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind(prefix, 0) == 0) {
      return n;
    }
  }
  return 0;
}

// Sets one comma-separated field of one line (1-based) of a CSV file.
void SetField(const fs::path& path, int lineNumber, std::size_t field, const std::string& value) {
  std::istringstream in(ReadFile(path));
  std::string text;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (n == lineNumber) {
      std::size_t start = 0;
      for (std::size_t f = 0; f < field; ++f) {
        // When no comma is left, find returns npos and adding 1 wraps it to 0, which the assertion
        // below catches. In "a,b" with field 2, start becomes 2 after the first comma and 0 after
        // the second search. The helper then returns before writing, so the file keeps its
        // content.
        start = line.find(',', start) + 1;
        ASSERT_NE(start, 0u) << "line " << n << " has no field " << field;
      }
      // The last field has no comma after it; npos is larger than any line length, so min picks
      // the end of the line.
      const std::size_t end = std::min(line.find(',', start), line.size());
      line.replace(start, end - start, value);
    }
    // getline drops the line break, so it is put back here; a last line that had none gains one.
    text += line + "\n";
  }
  Write(path, text);
}

// The status stays -1 unless the process exited by itself, so a crash cannot look like one of the
// program's own statuses.
struct BinaryRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the binary through the shell and collects what it printed from two files in the scratch
// folder. Each run overwrites those files, so their text is read into the result before returning.
// The caller must quote paths in args, since the shell splits the string at blanks.
BinaryRun RunBinary(const ScratchDir& scratch, const std::string& args) {
  const fs::path out = scratch.path() / "stdout.txt";
  const fs::path err = scratch.path() / "stderr.txt";
  const std::string command =
      std::string(RAILGUARD_BINARY) + " " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  // system() waits for the command to end, so both output files are complete when they are read
  // below.
  const int raw = std::system(command.c_str());
  BinaryRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

// Single quotes keep a path with blanks as one shell word, which the case folders need: the case
// "kind 4" runs in a folder named "case-kind 4". The path itself must not hold a single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(DataCheckTest, ShippedDataPassesWithASummaryLinePerTable) {
  ScratchDir scratch;
  const BinaryRun run = RunBinary(scratch, "check-data --data " + Quoted(kShippedData));
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  // Both texts have to be on the same line, the first at its very start. This way " looks" on the
  // line for looks.json cannot stand in for the one that ui_looks.json needs.
  const auto hasLine = [&](const std::string& start, const std::string& contains) {
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind(start, 0) == 0 && line.find(contains) != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasLine("LD.csv: ", " levels, ")) << run.out;
  EXPECT_TRUE(hasLine("LD.csv: ", " checkpoints, ")) << run.out;
  EXPECT_TRUE(hasLine("LD.csv: ", " turns, ")) << run.out;
  EXPECT_TRUE(hasLine("LD.csv: ", " enemies in ")) << run.out;
  EXPECT_TRUE(hasLine("bosses.json: ", " bosses: 1 ")) << run.out;
  EXPECT_TRUE(hasLine("maps.json: ", " maps starting at levels 1, ")) << run.out;
  // The exact counts from here on are tied to the shipped tables: adding a gun or a sound means
  // changing the number here too. The level table's lines above leave their counts open.
  EXPECT_TRUE(hasLine("guns.json: ", "12 guns, 3 crew weapons")) << run.out;
  EXPECT_TRUE(hasLine("trains.json: ", "3 trains, experience for ")) << run.out;
  EXPECT_TRUE(hasLine("remote_config.json: ", "defaults for 24 keys")) << run.out;
  EXPECT_TRUE(hasLine("abilities.json: ", "11 abilities in 5 groups")) << run.out;
  EXPECT_TRUE(hasLine("sounds.json: ", "settings for 61 sounds")) << run.out;
  EXPECT_TRUE(hasLine("looks.json: ", " looks")) << run.out;
  EXPECT_TRUE(hasLine("ui_looks.json: ", " looks")) << run.out;
  EXPECT_TRUE(hasLine("level_end.json: ", "5 multiplier zones, 4 reward steps")) << run.out;
  EXPECT_TRUE(hasLine("services.json: ", "ad settings and ")) << run.out;
  EXPECT_TRUE(hasLine("check-data: all ", " are valid")) << run.out;
}

TEST(DataCheckTest, BrokenTablesExitWithTwoAndNameFileLineAndField) {
  ScratchDir scratch;
  struct Case {
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so a case can work on
    // nothing but the folder it is given. That is why the kind 4 case finds level 2's line again
    // for itself.
    void (*breakIt)(const fs::path& dir);
    std::vector<std::string> says;  // {"LINE"} is replaced by the line found by the case
  };
  // Each case breaks one file of a fresh copy; the CSV cases work out the
  // line they broke so the shipped table can change without the test.
  const fs::path probe = scratch.CopyShipped("probe");
  // The comma in the prefix keeps a first field such as 20 from matching, so this is the first row
  // whose level is exactly 2.
  const int level2Line = LineStartingWith(probe / "LD.csv", "2,");
  // Three heading lines and at least one row of level 1 come before level 2. This also stops the
  // test when no such row was found, as the result is then 0.
  ASSERT_GT(level2Line, 4);

  // Each edit hits the first match in its file, so the index in the expected message depends on
  // the order of the shipped entries; moving a boss or a gun can change it. Messages may carry two
  // counts for one entry: boss 2 is baseBoss[1], the first from 1 and the second from 0.
  const Case cases[] = {
      {"count", [](const fs::path& dir) { SetField(dir / "LD.csv", 4, 8, "x3"); },
       {"LD.csv: line 4, field 9 (1-based; column I, enemy count): 'x3' is not a whole number"}},
      {"kind 4", [](const fs::path& dir) { SetField(dir / "LD.csv", LineStartingWith(dir / "LD.csv", "2,"), 7, "4"); },
       {"LD.csv: line LEVEL2, field 8 (1-based; column H, enemy kind): level 2, checkpoint 1, wave 1, turn 1, "
        "group 1: enemy kind 4 has no enemy of its own"}},
      {"boss",
       [](const fs::path& dir) { Edit(dir / "bosses.json", "\"Hp\": 440", "\"Hp\": 0"); },
       {"bosses.json: boss 2 (baseBoss[1]), field \"Hp\": must be a whole number of at least 1, got 0"}},
      {"boss prefab value",
       [](const fs::path& dir) { Edit(dir / "bosses.json", "\"returnHpPercent\": 0.6", "\"returnHpPercent\": -0.6"); },
       {"bosses.json: prefabs[3] (RedSpiderBoss).returnHpPercent: must lie between 0 and 0.8, found -0.6"}},
      {"boss prefab missing value",
       [](const fs::path& dir) { Edit(dir / "bosses.json", "\"returnHpPercent\": 0.6,", ""); },
       {"bosses.json: prefabs[3] (RedSpiderBoss).returnHpPercent: missing"}},
      {"boss skeleton",
       [](const fs::path& dir) {
         // The new name is well formed, so the refusal has to come from looking it up in
         // skeletons.json, a rule between two tables.
         Edit(dir / "bosses.json", "\"skeleton\": \"Boss_Gorvak\"", "\"skeleton\": \"Boss_Nobody\"");
       },
       {"bosses.json: prefabs[4] (GorvakBoss).skeleton: no skeleton \"Boss_Nobody\" in skeletons.json"}},
      {"map",
       [](const fs::path& dir) { Edit(dir / "maps.json", "\"levelStart\": 9", "\"levelStart\": 5"); },
       {"maps.json: map 3 (maps[2]), field \"levelStart\": 5 must be above the previous map's start 5"}},
      {"map layer",
       [](const fs::path& dir) { Edit(dir / "maps.json", "\"parallaxEffect\": 0.35", "\"parallaxEffect\": 1.5"); },
       {"maps.json: map 1 (maps[0]), layers[2], field \"parallaxEffect\": must be between 0 and 1"}},
      {"map layer look",
       [](const fs::path& dir) { Edit(dir / "maps.json", "\"sprite\": \"Canyon_Rocks\"", "\"sprite\": \"Canyon_Nothing\""); },
       {"maps.json: map 2 (maps[1]), layers[1], field \"sprite\": \"Canyon_Nothing\" has no layer look in looks.json"}},
      {"hud sprite look",
       [](const fs::path& dir) { Edit(dir / "scene.json", "\"trainSprite\": \"rail_train\"", "\"trainSprite\": \"rail_tram\""); },
       {"scene.json: hud.rail.trainSprite: \"rail_tram\" has no look in ui_looks.json"}},
      {"hud field",
       [](const fs::path& dir) { Edit(dir / "scene.json", "\"waveHeight\": 30", "\"waveHeight\": 300"); },
       {"scene.json: hud.waveStrip.waveHeight"}},
      {"json syntax",
       [](const fs::path& dir) { Write(dir / "skeletons.json", "{\n  \"a\": [1,\n}\n"); },
       {"skeletons.json: line 3, column"}},
      {"scene field",
       [](const fs::path& dir) { Edit(dir / "scene.json", "\"speedMove\": 7.0", "\"speedMove\": \"fast\""); },
       {"scene.json: parallax.speedMove: must be a number, found \"fast\""}},
      {"repair crew work event",
       [](const fs::path& dir) {
         // The sound clip is part of the searched text so that the edit lands on the member using
         // StaffWeldFix, members[2], and not on an earlier one with the same event.
         Edit(dir / "scene.json", "\"fixEvent\": \"Fix\", \"fixSound\": {\"clip\": \"StaffWeldFix\"}",
              "\"fixEvent\": \"Weld\", \"fixSound\": {\"clip\": \"StaffWeldFix\"}");
       },
       {"scene.json: staffs.members[2].fixEvent: animation \"Fix\" of skeleton \"StaffWeld\" has no event \"Weld\""}},
      {"skeleton event",
       [](const fs::path& dir) {
         // The edited text names only the animation; the message must add the skeleton that owns
         // it.
         Edit(dir / "skeletons.json", "{\"name\": \"Open_Start\", \"duration\": 0.8}",
              "{\"name\": \"Open_Start\", \"duration\": -1}");
       },
       {"skeletons.json: skeleton \"StationGate\", animation \"Open_Start\""}},
      {"missing table",
       [](const fs::path& dir) { fs::remove(dir / "maps.json"); },
       {"maps.json: cannot be read"}},
      {"gun price",
       [](const fs::path& dir) { Edit(dir / "guns.json", "\"shootDuration\": 0.35", "\"shootDuration\": 0"); },
       {"guns.json: guns[1].shootDuration: must be > 0, found 0"}},
      {"gun video count",
       [](const fs::path& dir) {
         // The searched text spans a line break and the indent after it, so the layout of
         // guns.json matters to this case.
         Edit(dir / "guns.json", "\"unlockType\": \"AdsReward\",\n      \"price\": 3",
              "\"unlockType\": \"AdsReward\",\n      \"price\": 0");
       },
       {"guns.json: guns[3].price:"}},
      {"shop grid",
       [](const fs::path& dir) { Edit(dir / "scene.json", "\"numberOfCellsPerRow\": 3", "\"numberOfCellsPerRow\": 0"); },
       {"scene.json: gunShop.numberOfCellsPerRow:"}},
      {"shop button look",
       [](const fs::path& dir) { Edit(dir / "scene.json", "\"Gray\": \"button_gray\"", "\"Grey\": \"button_gray\""); },
       {"scene.json: gunShop.buttonSprites.Gray: missing"}},
      {"gun skeleton",
       [](const fs::path& dir) { Edit(dir / "guns.json", "\"dataAsset\": \"Gun_AF1\"", "\"dataAsset\": \"Gun_None\""); },
       {"guns.json: guns[1].dataAsset: no skeleton \"Gun_None\" in skeletons.json"}},
      {"train hp",
       [](const fs::path& dir) { Edit(dir / "trains.json", "\"hp\": 900", "\"hp\": 0"); },
       {"trains.json: trains[2].hp: must be >= 1, found 0"}},
      {"experience",
       [](const fs::path& dir) { Edit(dir / "trains.json", "\"expInput\": \"10,25,", "\"expInput\": \"10,5,"); },
       {"trains.json: expInput: item 2 (5) must be above item 1 (10)"}},
      {"remote default",
       [](const fs::path& dir) { Edit(dir / "remote_config.json", "\"ChangeGunCooldown\": 3", "\"ChangeGunCooldown\": 2.5"); },
       {"remote_config.json: ChangeGunCooldown: must be a whole number"}},
      {"remote key",
       [](const fs::path& dir) { Edit(dir / "remote_config.json", "\"JoystickType\"", "\"JoystickTyp\""); },
       {"remote_config.json: JoystickTyp: is not a key of the remote configuration",
        "remote_config.json: JoystickType: missing"}},
      {"ability levels",
       [](const fs::path& dir) {
         // The sprite name ties the edit to one ability, since "maxSelect": 3 alone could match
         // another entry first.
         Edit(dir / "abilities.json", "\"sprite\": \"AbilityMultishot\", \"maxSelect\": 3",
              "\"sprite\": \"AbilityMultishot\", \"maxSelect\": 0");
       },
       {"abilities.json: abilityGens[0].abilities[0].maxSelect: Multishot has one entry per level"}},
      {"sound pool",
       [](const fs::path& dir) { Edit(dir / "sounds.json", "\"poolSize\": 16", "\"poolSize\": 0"); },
       {"sounds.json: poolSize: must lie between 1 and 64, found 0"}},
      {"reward steps",
       [](const fs::path& dir) { Edit(dir / "level_end.json", "\"levelClaim\": 4,", "\"levelClaim\": 2,"); },
       {"level_end.json: rewards[1].levelClaim: must be above the step before (2), found 2"}},
      {"reward gun",
       [](const fs::path& dir) { Edit(dir / "level_end.json", "\"gunType\": \"Gatlingun\"", "\"gunType\": \"Gatling\""); },
       {"level_end.json: rewards[2].gunType: must name a gun"}},
      {"ad network time",
       [](const fs::path& dir) { Edit(dir / "services.json", "\"rewardedSeconds\": 6.0", "\"rewardedSeconds\": 0"); },
       {"services.json: localAdNetwork.rewardedSeconds"}},
      {"ui look colour",
       [](const fs::path& dir) { Edit(dir / "ui_looks.json", "\"fill\": \"uiPanel\",", "\"fill\": \"mauve\","); },
       {"ui_looks.json line 4, looks.popup_panel.fill: unknown colour \"mauve\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from its own copy, so the faults do not pile up. The folder is named after
    // the case, which means two cases must not share a name.
    const fs::path dir = scratch.CopyShipped(std::string("case-") + c.name);
    // If the edit finds nothing to replace, the loop still goes on and checks a sound folder, so
    // the status below fails as well.
    c.breakIt(dir);
    const BinaryRun run = RunBinary(scratch, "check-data --data " + Quoted(dir));
    EXPECT_EQ(run.status, kExitBadInput) << run.out << run.err;
    // Taken by value because the placeholder is replaced in the string.
    for (std::string says : c.says) {
      if (const auto at = says.find("LEVEL2"); at != std::string::npos) {
        says.replace(at, 6, std::to_string(level2Line));
      }
      // Only the presence of the text is required; one fault may lead to further messages on
      // stderr without failing the case.
      EXPECT_NE(run.err.find(says), std::string::npos) << "wanted: " << says << "\nstderr:\n" << run.err;
    }
    // The closing verdict has to follow even when single problems were already printed.
    EXPECT_NE(run.err.find("check-data: the data in"), std::string::npos) << run.err;
  }
}

TEST(DataCheckTest, LevelCsvOverrideIsCheckedInsteadOfTheFoldersTable) {
  ScratchDir scratch;
  const fs::path bad = scratch.path() / "Trial.csv";
  Write(bad, "h\nh\nh\n1,1,1,1,,,,1,4,1,1,,,20\n,,,,,,,2,3,1,1,5,,\n,,,2,,,,3,2,one,1,,,\n");
  const BinaryRun run = RunBinary(scratch, "check-data --data " + Quoted(kShippedData) + " --level-csv " + Quoted(bad));
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.err.find("Trial.csv: line 6, field 10 (1-based; column J, damage rate): 'one'"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("LD.csv"), std::string::npos) << "the folder's own table is not read: " << run.out;

  const fs::path good = scratch.path() / "Good.csv";
  // One row gives one of each unit, and its ninth field gives the 4 enemies. The summary expected
  // below thus also covers the singular wording: "1 level", "1 turn", "1 group".
  Write(good, "h\nh\nh\n1,1,1,1,,,,1,4,1,1,,,20\n");
  const BinaryRun ok = RunBinary(scratch, "check-data --data " + Quoted(kShippedData) + " --level-csv " + Quoted(good));
  EXPECT_EQ(ok.status, kExitOk) << ok.err;
  EXPECT_NE(ok.out.find("Good.csv: 1 level, 1 checkpoint, 1 wave, 1 turn, 4 enemies in 1 group, 0 boss turns"),
            std::string::npos)
      << ok.out;
}

TEST(DataCheckTest, TablesWithoutATypedCheckStillGetParsed) {
  ScratchDir scratch;
  const fs::path dir = scratch.CopyShipped("data");
  // Only the outer key counts, so the nested object still makes 1 entry. In the CSV file below the
  // heading is counted like any other line, which makes 2 rows.
  Write(dir / "extra.json", "{ \"Train\": { \"Idle\": 1.0 } }");
  Write(dir / "extra.csv", "a,b\n1,2\n");
  std::ostringstream out;
  std::ostringstream err;
  // Called in process, so the output goes to the two string streams and no binary is started.
  EXPECT_EQ(RunCheckData(dir.string(), "", out, err), kExitOk) << err.str();
  EXPECT_NE(out.str().find("extra.json: object with 1 entries"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("extra.csv: 2 rows"), std::string::npos) << out.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const bool isTyped = line.rfind("LD.csv:", 0) == 0 || line.rfind("bosses.json:", 0) == 0 ||
                         line.rfind("maps.json:", 0) == 0 || line.rfind("scene.json:", 0) == 0 ||
                         line.rfind("skeletons.json:", 0) == 0;
    // " rows" and " entries" are the wording of the generic summary. Finding either on a typed
    // table's line would mean the table went through both checks.
    EXPECT_FALSE(isTyped && (line.find(" rows") != std::string::npos || line.find(" entries") != std::string::npos))
        << "typed tables are not also checked generically: " << line;
  }
}

TEST(DataCheckTest, TheTypedChecksClaimTheLevelTables) {
  std::vector<std::string> claimed;
  for (const TypedTableCheck& check : TypedTableChecks()) {
    // Stops the test at an entry without a function to call.
    ASSERT_NE(check.check, nullptr);
    // One check may claim several files, so the names are gathered into a single list before the
    // search.
    claimed.insert(claimed.end(), check.files.begin(), check.files.end());
  }
  // The comparison goes one way: each file listed here must be claimed, but a newly claimed file
  // is not missed until it is added.
  for (const char* file : {"LD.csv", "bosses.json", "maps.json", "scene.json", "skeletons.json", "guns.json",
                           "trains.json", "remote_config.json", "abilities.json", "sounds.json", "looks.json",
                           "ui_looks.json"}) {
    EXPECT_NE(std::find(claimed.begin(), claimed.end(), file), claimed.end()) << file;
  }
}

TEST(DataCheckTest, EveryProblemIsReportedInOneRun) {
  ScratchDir scratch;
  const fs::path dir = scratch.CopyShipped("data");
  Edit(dir / "maps.json", "\"levelStart\": 1,", "\"levelStart\": 2,");
  // A text in place of a number makes the boss table unusable, and the level table's boss numbers
  // depend on it. The run must say that this one rule was skipped and still apply the others to
  // LD.csv.
  Edit(dir / "bosses.json", "\"Hp\": 440", "\"Hp\": \"big\"");
  // Field 7 counts from 0, so this puts enemy kind 4 into what the message calls field 8.
  SetField(dir / "LD.csv", 4, 7, "4");
  // The unquoted word is a plain syntax error on the first line, so this file fails at parsing,
  // before its content matters.
  Write(dir / "rewards.json", "{ oops }");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCheckData(dir.string(), "", out, err), kExitBadInput);
  EXPECT_NE(err.str().find("maps.json: map 1 (maps[0]), field \"levelStart\""), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("bosses.json: boss 2 (baseBoss[1]), field \"Hp\""), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("LD.csv: boss numbers not checked"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("LD.csv: line 4, field 8"), std::string::npos)
      << "the level table's other rules still run without the boss table: " << err.str();
  EXPECT_NE(err.str().find("rewards.json: line 1"), std::string::npos) << err.str();
}

// Removes the template of one enemy kind from a scene.json.
void DropEnemyTemplate(const fs::path& scene, int kind) {
  nlohmann::json doc = nlohmann::json::parse(ReadFile(scene));
  // A reference into doc, so the removal below is part of what is written back.
  auto& enemies = doc.at("enemies");
  const auto before = enemies.size();
  // remove_if moves the templates to keep to the front and erase cuts off the rest; without the
  // erase the array would keep its length.
  enemies.erase(std::remove_if(enemies.begin(), enemies.end(),
                               [kind](const nlohmann::json& e) { return e.at("kind") == kind; }),
                enemies.end());
  // Exactly one template must go. With none or several the helper returns before writing, and the
  // scene file stays whole.
  ASSERT_EQ(enemies.size() + 1, before) << "scene.json has one template of kind " << kind;
  // Writing the parsed document back changes the layout and sorts the keys, so a later text edit
  // on this file could not count on the shipped formatting.
  Write(scene, doc.dump(2));
}

// A level table that sends a kind the scene has no template for would play
// with those enemies silently missing: both check-data and the start-up refuse it.
TEST(DataCheckTest, AnEnemyKindTheLevelsSendNeedsItsSceneTemplate) {
  ScratchDir scratch;
  const fs::path dir = scratch.CopyShipped("data");
  DropEnemyTemplate(dir / "scene.json", 5);
  int firstLine = 0;
  {
    std::istringstream in(ReadFile(dir / "LD.csv"));
    std::string line;
    // Works out the expected line from the table itself, so levels can change without touching the
    // test. The loop ends at the first hit, because the message names the first line that sends
    // the kind.
    for (int n = 1; std::getline(in, line) && firstLine == 0; ++n) {
      std::istringstream fields(line);
      std::string field;
      for (int f = 0; f <= 7 && std::getline(fields, field, ','); ++f) {
        // Field 7 counted from 0 is the enemy kind; the first three lines are headings and are
        // passed over.
        if (f == 7 && n > 3 && field == "5") {
          firstLine = n;
        }
      }
    }
  }
  ASSERT_GT(firstLine, 0) << "the shipped levels send Marrowicks";
  // The text stops after "(level " and so leaves the level number open.
  const std::string says = "scene.json: enemies: no template for enemy kind 5 (Marrowick), which LD.csv sends first "
                           "at line " + std::to_string(firstLine) + " (level ";

  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCheckData(dir.string(), "", out, err), kExitBadInput);
  EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
  // The blank after the 1 keeps a kind such as 12 from matching.
  EXPECT_EQ(err.str().find("kind 1 "), std::string::npos) << "only the missing kind is named: " << err.str();

  game::GameData tables;
  std::string error;
  EXPECT_FALSE(game::LoadGameData(dir.string(), "", tables, error));
  // Start-up words it differently from check-data: it gives the level alone, without the line in
  // the file.
  EXPECT_NE(error.find("scene.json: enemies: no template for enemy kind 5 (Marrowick), which LD.csv sends first at "
                       "level "),
            std::string::npos)
      << error;

  // A level table that never sends the kind does not need it.
  const fs::path csv = scratch.path() / "NoMarrowick.csv";
  // The single row sends kind 1 only. The same folder, still without its kind 5 template, must now
  // pass both ways, which shows that the rule follows the level table in use and not a fixed list
  // of kinds.
  Write(csv, "h\nh\nh\n1,1,1,1,,,,1,4,1,1,,,20\n");
  std::ostringstream out2;
  std::ostringstream err2;
  EXPECT_EQ(RunCheckData(dir.string(), csv.string(), out2, err2), kExitOk) << err2.str();
  EXPECT_TRUE(game::LoadGameData(dir.string(), csv.string(), tables, error)) << error;
}

// The start-up tables load all or nothing: a problem in any one table leaves
// the caller's copy as it was, and the message names the file and field.
TEST(DataCheckTest, AStartUpWithABadTableKeepsTheTablesItHad) {
  ScratchDir scratch;
  game::GameData tables;
  std::string error;
  ASSERT_TRUE(game::LoadGameData(kShippedData, "", tables, error)) << error;
  const int guns = tables.guns.gunData.Count();
  const int trainLevels = tables.trains.trainExpData.MaxLevel();
  // A copy, not a reference, so it still holds the first values if a later load changes the
  // tables.
  const auto remote = tables.remoteConfig.values;
  // With no guns to begin with, an emptied table would look the same as an untouched one.
  ASSERT_GT(guns, 0);

  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* says;
  };
  // One fault for each of the three tables compared below. The first two keep the right type and
  // break a value rule; the last turns a number into text.
  const Case cases[] = {
      {"guns.json", "\"critPercent\": 5", "\"critPercent\": 500", "guns.json: guns[1].critPercent"},
      {"trains.json", "\"expInput\": \"10,", "\"expInput\": \"0,", "trains.json: expInput"},
      {"remote_config.json", "\"TimeBetween2Inter\": 60", "\"TimeBetween2Inter\": \"60\"",
       "remote_config.json: TimeBetween2Inter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path dir = scratch.CopyShipped(std::string("case-") + c.file);
    Edit(dir / c.file, c.from, c.to);
    // Emptied so that the message of the case before cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(game::LoadGameData(dir.string(), "", tables, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The same tables object goes through all the cases, so damage from one failed load would also
    // show in the next. Guns and trains are compared by their counts, the remote values one by
    // one.
    EXPECT_EQ(tables.guns.gunData.Count(), guns);
    EXPECT_EQ(tables.trains.trainExpData.MaxLevel(), trainLevels);
    EXPECT_EQ(tables.remoteConfig.values, remote);
  }
}

// An experience table shorter than what a level's seeds give would leave the
// train at its last level part-way: both check-data and the start-up refuse
// it, naming the table and the level.
TEST(DataCheckTest, TheExperienceTableMustOutlastEveryLevelsSeeds) {
  ScratchDir scratch;
  const fs::path dir = scratch.CopyShipped("data");
  nlohmann::json trains = nlohmann::json::parse(ReadFile(dir / "trains.json"));
  // The list is well formed and rising, so the table's own rules accept it. What fails is the
  // comparison with the levels: its last threshold, 3, is less than level 1 can give.
  trains["expInput"] = "1,2,3";
  Write(dir / "trains.json", trains.dump(2));
  // The text ends before the amount, so changing the enemies of level 1 does not break the test as
  // long as they give more than 3.
  const std::string says = "trains.json: expInput: the last threshold is 3 experience, but level 1 of LD.csv can give ";

  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCheckData(dir.string(), "", out, err), kExitBadInput);
  EXPECT_NE(err.str().find(says), std::string::npos) << err.str();

  game::GameData tables;
  std::string error;
  // Both ways in must use the same sentence here, so the one expected text serves for the two of
  // them.
  EXPECT_FALSE(game::LoadGameData(dir.string(), "", tables, error));
  EXPECT_NE(error.find(says), std::string::npos) << error;
}

}  // namespace
}  // namespace app
