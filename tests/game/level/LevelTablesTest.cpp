// Loading the level, boss and map tables together: all or nothing, the
// --level-csv override, the content rules with the line of the row to fix,
// and the table's counts.
#include "support/ScratchDir.h"
#include "game/level/LevelTables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// Tests load this folder as it is. A test that needs a broken table copies the folder into a
// scratch folder first, so the others still find it whole.
const std::string kFixtureDir = std::string(RAILGUARD_TEST_DATA_DIR) + "/leveltables";

// Paths as text, which is what the loaders take.
class ScratchDir : public testsupport::ScratchDir {
 public:
  // The folder name prefix is fixed here, so a test just declares a ScratchDir; tests that break
  // tables make a new one for each case.
  ScratchDir() : testsupport::ScratchDir("railguard-leveltables") {}
  // Hides the base function of the same name, so the result can go straight to LoadLevelTables,
  // which is given its folder as text.
  std::string path() const { return testsupport::ScratchDir::path().string(); }
  // Hides the base Write as well and returns the written file's path as text, ready to pass as the
  // level CSV override.
  std::string Write(const std::string& name, const std::string& text) const {
    return testsupport::ScratchDir::Write(name, text).string();
  }
  // A copy of the fixture folder to break one file of.
  void CopyFixture() const { CopyTables(kFixtureDir); }
};

std::string Csv(const std::vector<std::string>& rows) {
  std::string text = "h1\nh2\nh3\n";
  for (const std::string& row : rows) {
    text += row + "\n";
  }
  return text;
}

// Levels are indexed by their own number, with slot 0 as a placeholder, so levels[1] is level 1.
// Checkpoints, waves and turns count from 0: waves.at(1) is the second wave. The last check
// follows a turn's boss index into the boss table, which shows that the two tables fit together.
TEST(LevelTablesTest, LoadsTheThreeTablesFromAFolder) {
  LevelTables tables;
  std::string error;
  ASSERT_TRUE(LoadLevelTables(kFixtureDir, "", tables, error)) << error;
  EXPECT_EQ(tables.levelData.MaxLevel(), 2);
  EXPECT_EQ(tables.levelData.levels[1].checkpointStations.size(), 2u);
  EXPECT_EQ(tables.bossData.Count(), 2);
  EXPECT_EQ(tables.bossData.Find(2)->prefab, "GorvakBoss");
  EXPECT_EQ(tables.mapData.CurrentMap(2).index, 2);
  EXPECT_EQ(tables.mapData.Bg(1), "Bg_One");
  const Turn& bossTurn = tables.levelData.levels[2].checkpointStations[0].waves.at(1).turns.at(0);
  EXPECT_EQ(tables.bossData.Find(bossTurn.boss.index)->bossName, BossName::Gorvak);
}

TEST(LevelTablesTest, LevelCsvOverrideReplacesTheFoldersTable) {
  ScratchDir dir;
  // The fields run level, checkpoint, wave, turn, three boss fields (empty here), enemy kind 3,
  // count 6, damage rate, hp rate, two empty fields and the travel time of 15 seconds. The fixture
  // has two levels, so a MaxLevel of 1 proves that this file was read instead.
  const std::string csv = dir.Write("Trial.csv", Csv({"1,1,1,1,,,,3,6,1,1,,,15"}));
  LevelTables tables;
  std::string error;
  ASSERT_TRUE(LoadLevelTables(kFixtureDir, csv, tables, error)) << error;
  EXPECT_EQ(tables.levelData.MaxLevel(), 1);
  EXPECT_EQ(tables.levelData.levels[1].checkpointStations[0].moveToCheckpointDuration, 15);
  EXPECT_EQ(tables.bossData.Count(), 2) << "bosses and maps still come from the folder";
  // A given override path is used as it stands and the folder is ignored; an empty one means
  // LD.csv in the folder.
  EXPECT_EQ(LevelCsvPath("/data", csv), csv);
  EXPECT_EQ(LevelCsvPath("/data", ""), "/data/LD.csv");
}

TEST(LevelTablesTest, AnyBadFileLeavesTheCallersTablesUntouched) {
  struct Case {
    const char* file;
    std::string text;
    std::string says;
  };
  // The cases fail at different stages: a boss record without a required field, a map rule, a
  // count that is not a number (x3), an enemy kind the content rules refuse, and a boss number
  // that only fails against the boss table. The last one means nothing may be handed to the caller
  // until the tables have been checked together.
  const Case cases[] = {
      {"bosses.json", "{ \"baseBoss\": [ { \"index\": 1 } ] }",
       "bosses.json: boss 1 (baseBoss[0]), field \"bossName\""},
      {"maps.json", R"({ "maps": [ { "index": 1, "levelStart": 3 } ], "bgs": ["A"] })", "maps.json: map 1"},
      {"LD.csv", Csv({"1,1,1,1,,,,1,x3,1,1,,,20"}), "LD.csv: line 4, field 9"},
      {"LD.csv", Csv({"1,1,1,1,,,,4,3,1,1,,,20"}), "LD.csv: line 4, field 8"},
      {"LD.csv", Csv({"1,1,1,1,3,1,1,1,3,1,1,,,20"}), "boss 3 is not in the boss table"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the file broken by one case out of the next.
    ScratchDir dir;
    dir.CopyFixture();
    dir.Write(c.file, c.text);
    LevelTables tables;
    std::string error;
    // Filling the tables from the good fixture first gives the failed load something to spoil: two
    // levels, two bosses and two maps must still be there afterwards.
    ASSERT_TRUE(LoadLevelTables(kFixtureDir, "", tables, error)) << error;
    EXPECT_FALSE(LoadLevelTables(dir.path(), "", tables, error)) << c.file;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(tables.levelData.MaxLevel(), 2) << "untouched after: " << error;
    EXPECT_EQ(tables.bossData.Count(), 2);
    EXPECT_EQ(tables.mapData.maps.size(), 2u);
  }
  // The same promise for a caller that starts empty: a folder that cannot be read leaves the level
  // list empty.
  LevelTables tables;
  std::string error;
  EXPECT_FALSE(LoadLevelTables("/nonexistent/railguard", "", tables, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  EXPECT_TRUE(tables.levelData.levels.empty());
}

// Slot 0 is the placeholder, so three slots make bosses 1 and 2. The records stay at their
// defaults because the content rules tested here only ask whether a boss number is in the table.
BossData TwoBosses() {
  BossData bosses;
  bosses.baseBoss.resize(3);
  return bosses;
}

// The import itself must succeed, so any problem returned comes from the content rules and not
// from parsing. The import's line records are passed on so that a problem can name its CSV line.
std::vector<std::string> ContentProblems(const std::vector<std::string>& rows) {
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv(rows));
  EXPECT_TRUE(result.ok) << result.error.Message();
  const BossData bosses = TwoBosses();
  return CheckLevelContent(table, &bosses, &result.lines, "LD.csv");
}

TEST(LevelTablesTest, ContentRulesNameTheLineAndFieldOfTheRowToFix) {
  struct Case {
    std::string row;  // the second data row, line 5; line 4 is a good row
    int field;        // 0-based
    std::string says;
  };
  const Case cases[] = {
      {",,,,,,,4,3,1,1,,,", LevelCsv::kEnemyKind,
       "level 1, checkpoint 1, wave 1, turn 1, group 2: enemy kind 4 has no enemy of its own; use 1 (SpiderCreep1)"},
      {",,,,,,,7,3,1,1,,,", LevelCsv::kEnemyKind, "enemy kind 7 does not exist"},
      {",,,,,,,0,3,1,1,,,", LevelCsv::kEnemyKind, "enemy kind 0 does not exist"},
      {",,,,,,,1,0,1,1,,,", LevelCsv::kEnemyCount, "the enemy count must be at least 1"},
      {",,,,,,,1,-3,1,1,,,", LevelCsv::kEnemyCount, "got -3"},
      {",,,,,,,1,3,0,1,,,", LevelCsv::kDamageRate, "the damage rate must be from 0.01 to 100, got 0"},
      {",,,,,,,1,3,1,-1.5,,,", LevelCsv::kHpRate, "the hp rate must be from 0.01 to 100, got -1.5"},
      {",,,,,,,1,3,1000000,1,,,", LevelCsv::kDamageRate, "the damage rate must be from 0.01 to 100, got 1000000"},
      {",,,,,,,1,3,1,2147483648,,,", LevelCsv::kHpRate, "the hp rate must be from 0.01 to 100, got 2147483600"},
      {",,,,,,,1,3,100.5,1,,,", LevelCsv::kDamageRate, "the damage rate must be from 0.01 to 100, got 100.5"},
      {",,,,,,,1,3,1,0.009,,,", LevelCsv::kHpRate, "the hp rate must be from 0.01 to 100, got 0.009"},
      {",,,2,1,1000000,1,1,3,1,1,,,", LevelCsv::kBossDamageRate, "the boss's damage rate must be from 0.01 to 100"},
      {",,,2,1,1,2147483648,1,3,1,1,,,", LevelCsv::kBossHpRate, "the boss's hp rate must be from 0.01 to 100"},
      {",,,2,3,1,1,1,3,1,1,,,", LevelCsv::kBoss,
       "turn 2: boss 3 is not in the boss table (bosses.json has bosses 1 to 2"},
      {",,,2,-1,1,1,1,3,1,1,,,", LevelCsv::kBoss, "boss -1 is not in the boss table"},
      {",,,2,0,1,1,1,3,1,1,,,", LevelCsv::kBoss, "turn 2: boss 0 is not a boss; leave the field empty"},
      {",,,2,1,0,1,1,3,1,1,,,", LevelCsv::kBossDamageRate, "the boss's damage rate must be from 0.01 to 100"},
      {",,,2,1,1,0,1,3,1,1,,,", LevelCsv::kBossHpRate, "the boss's hp rate must be from 0.01 to 100"},
      {",2,1,1,,,,1,3,1,1,,,0", LevelCsv::kTravelSeconds,
       "level 1, checkpoint 2: the travel time must be at least 1 second, got 0"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = ContentProblems({"1,1,1,1,,,,1,4,1,1,,,20", c.row});
    ASSERT_EQ(problems.size(), 1u) << c.row;
    // Finding the text at position 0 checks that the message starts with file, line and field, not
    // merely that it contains them.
    EXPECT_EQ(problems[0].rfind("LD.csv: line 5, " + LevelCsv::DescribeField(c.field) + ": ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
  }
  // Rates other than 1 pass for bosses and enemies alike, and the second row may leave the travel
  // time empty because it opens no checkpoint.
  EXPECT_TRUE(ContentProblems({"1,1,1,1,2,0.5,4,1,4,1,1,,,20", ",,,,,,,5,1,0.1,9,,,"}).empty());
  EXPECT_TRUE(ContentProblems({"1,1,1,1,2,0.01,100,1,4,100,0.01,,,20"}).empty());  // the ends are allowed
}

TEST(LevelTablesTest, EveryBreachIsListedNotJustTheFirst) {
  const std::vector<std::string> problems =
      ContentProblems({"1,1,1,1,,,,4,3,1,1,,,20", ",,,,,,,1,0,1,1,,,", "2,1,1,1,9,1,1,1,3,1,1,,,0"});
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("line 4"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("line 5"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("line 6, field 14"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("line 6, field 5"), std::string::npos) << problems[3];
}

TEST(LevelTablesTest, WithoutABossTableEveryOtherRuleIsStillChecked) {
  LevelData table;
  // The row breaks two rules, boss 9 and enemy kind 4. With a null boss table the boss number
  // cannot be looked up, so only the enemy kind is reported.
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv({"1,1,1,1,9,1,1,4,3,1,1,,,20"}));
  ASSERT_TRUE(result.ok);
  const std::vector<std::string> problems = CheckLevelContent(table, nullptr, &result.lines, "LD.csv");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("enemy kind 4"), std::string::npos) << problems[0];
}

TEST(LevelTablesTest, AnEmptyTableHasNoLevelToPlay) {
  // A CSV with headings alone still imports without an error; it is the content check that refuses
  // it.
  const std::vector<std::string> problems = ContentProblems({});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("LD.csv: the table has no levels"), std::string::npos) << problems[0];
}

// Tables built in code can miss what every CSV row guarantees (a group in an
// open turn); the rules catch those too, naming the record without a line.
TEST(LevelTablesTest, StructuralRulesHoldForTablesBuiltInCode) {
  // Each level breaks a different rule: level 0 has a checkpoint, level 1 has none, and level 2
  // holds a wave without turns, a turn without groups and a checkpoint without waves. Both travel
  // times are set to 30 so that the travel rule adds no problem of its own.
  LevelData table;
  table.levels.resize(3);
  table.levels[0].checkpointStations.resize(1);
  table.levels[2].checkpointStations.resize(2);
  CheckpointStation& first = table.levels[2].checkpointStations[0];
  first.moveToCheckpointDuration = 30;
  first.waves.resize(2);
  first.waves[1].turns.resize(1);
  table.levels[2].checkpointStations[1].moveToCheckpointDuration = 30;

  const BossData bosses = TwoBosses();
  const std::vector<std::string> problems = CheckLevelContent(table, &bosses, nullptr, "LD.csv");
  // The whole list is compared, so the order counts too: by level, then checkpoint, then wave.
  const std::vector<std::string> expected = {
      "LD.csv: level 0 is the placeholder and must stay empty",
      "LD.csv: level 1 has no checkpoint",
      "LD.csv: level 2, checkpoint 1, wave 1 has no turn",
      "LD.csv: level 2, checkpoint 1, wave 2, turn 1 has no enemy group (a turn only ends when its enemies die)",
      "LD.csv: level 2, checkpoint 2 has no wave",
  };
  EXPECT_EQ(problems, expected);
}

TEST(LevelTablesTest, CountsAndSummaryOfATable) {
  LevelTables tables;
  std::string error;
  ASSERT_TRUE(LoadLevelTables(kFixtureDir, "", tables, error)) << error;
  // The placeholder in slot 0 is not counted as a level. Enemies are the sum of the group counts,
  // which is why 6 groups give 24.
  const LevelTableCounts counts = CountLevelTable(tables.levelData);
  EXPECT_EQ(counts.levels, 2);
  EXPECT_EQ(counts.checkpoints, 3);
  EXPECT_EQ(counts.waves, 4);
  EXPECT_EQ(counts.turns, 5);
  EXPECT_EQ(counts.groups, 6);
  EXPECT_EQ(counts.enemies, 24);
  EXPECT_EQ(counts.bossTurns, 1);
  EXPECT_EQ(DescribeLevelTable(counts),
            "2 levels, 3 checkpoints, 4 waves, 5 turns, 24 enemies in 6 groups, 1 boss turn");
}

}  // namespace
}  // namespace game
