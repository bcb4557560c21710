// The LD.csv import: the row markers build the tree, the fields that are read
// only in some rows, the rows that are skipped, carriage returns and comma
// decimals, the rows that cannot be read (the old table stays, the message
// names line, field and text), the line side table, and record naming.
#include "game/level/LevelCsv.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "game/level/LevelData.h"

namespace game {
namespace {

// The import tests build a CSV text from heading rows and data rows, pass it to
// LevelData::ImportLevelDataCsv, and walk the resulting tree of levels, checkpoint stations,
// waves, turns and enemy groups. Levels are indexed by their number because index 0 holds a
// placeholder, while the vectors below them count from 0. Error lines are 1-based and include the
// three heading rows, so the expected numbers depend on these headings staying three lines long.
// Other tests call the LevelCsv parsing and formatting helpers directly, or fill a table by hand
// to check UpdateName.
constexpr const char* kHeadings = "level,checkpoint,wave,turn,boss,bd,bh,kind,count,dmg,hp,n,n,seconds\n"
                                  "heading two\n"
                                  "heading three\n";

// Three heading rows, then the rows given, each ended by `eol`.
std::string Csv(const std::vector<std::string>& rows, const std::string& eol = "\n") {
  // The headings end in a plain line feed whatever `eol` is, so a "\r\n" text has carriage returns
  // in its data rows only.
  std::string text = kHeadings;
  for (const std::string& row : rows) {
    text += row + eol;
  }
  return text;
}

// Line 4 is the first data row.
const std::vector<std::string> kSmallTable = {
    "1,1,1,1,,,,1,4,1,1,,,20",   // 4: level 1, checkpoint 1, wave 1, turn 1
    ",,,,,,,2,2,0.5,2,,,",       // 5: one more group in the same turn
    ",,,2,,,,3,5,1,1,,,",        // 6: a new turn only
    ",2,1,1,,,,1,6,1,1.25,,,25", // 7: checkpoint 2
    "",                          // 8: skipped
    "2,1,1,1,,,,5,3,1.5,1.5,,,30",  // 9: level 2
    ",,2,1,2,1.5,3,2,4,1.5,1.5,,,", // 10: a wave whose turn has boss 2
};

// Takes its expected values in column order: kind, count, damage rate, hit-point rate. It also
// checks a turn's boss, which is stored as the same record type. The EXPECT macros let all four
// comparisons run, but a failure is reported at the line in here, not at the caller's.
void ExpectGroup(const Enemy& group, int kind, int count, float damageRate, float hpRate) {
  EXPECT_EQ(group.index, kind);
  EXPECT_EQ(group.count, count);
  EXPECT_FLOAT_EQ(group.damageRate, damageRate);
  EXPECT_FLOAT_EQ(group.hpRate, hpRate);
}

TEST(LevelCsvTest, HeadingsAloneGiveOnlyThePlaceholderLevel) {
  // The second text has three lines with no final line feed, and the third has no lines at all.
  // Both must import as successfully as the full headings.
  for (const std::string& text : {std::string(kHeadings), std::string("a\nb\nc"), std::string()}) {
    LevelData table;
    const LevelCsvResult result = table.ImportLevelDataCsv(text);
    ASSERT_TRUE(result.ok) << result.error.Message();
    ASSERT_EQ(table.levels.size(), 1u);
    EXPECT_EQ(table.MaxLevel(), 0);
    EXPECT_TRUE(table.levels[0].checkpointStations.empty());
    EXPECT_EQ(table.levels[0].name, "Level 0");
  }
}

TEST(LevelCsvTest, RowMarkersBuildLevelsCheckpointsWavesAndTurns) {
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv(kSmallTable));
  ASSERT_TRUE(result.ok) << result.error.Message();
  EXPECT_EQ(result.dataRows, 6);
  ASSERT_EQ(table.MaxLevel(), 2);

  // References into the tree are fine here because nothing resizes the table after the import.
  const Level& one = table.levels[1];
  ASSERT_EQ(one.checkpointStations.size(), 2u);
  const CheckpointStation& first = one.checkpointStations[0];
  EXPECT_EQ(first.moveToCheckpointDuration, 20);
  ASSERT_EQ(first.waves.size(), 1u);
  ASSERT_EQ(first.waves[0].turns.size(), 2u);
  const Turn& opening = first.waves[0].turns[0];
  ASSERT_EQ(opening.enemies.size(), 2u) << "a row with fields 0 to 3 empty adds a group to the current turn";
  ExpectGroup(opening.enemies[0], 1, 4, 1.0f, 1.0f);
  ExpectGroup(opening.enemies[1], 2, 2, 0.5f, 2.0f);
  const Turn& turnOnly = first.waves[0].turns[1];
  ASSERT_EQ(turnOnly.enemies.size(), 1u) << "a row that opens only a turn adds the turn and one group";
  ExpectGroup(turnOnly.enemies[0], 3, 5, 1.0f, 1.0f);
  EXPECT_EQ(one.checkpointStations[1].moveToCheckpointDuration, 25);
  // at() throws on a missing record, so a tree that came out too small fails this test instead of
  // reading past the end of a vector.
  ExpectGroup(one.checkpointStations[1].waves.at(0).turns.at(0).enemies.at(0), 1, 6, 1.0f, 1.25f);

  const Level& two = table.levels[2];
  ASSERT_EQ(two.checkpointStations.size(), 1u);
  EXPECT_EQ(two.checkpointStations[0].moveToCheckpointDuration, 30);
  ASSERT_EQ(two.checkpointStations[0].waves.size(), 2u);
  ExpectGroup(two.checkpointStations[0].waves[0].turns.at(0).enemies.at(0), 5, 3, 1.5f, 1.5f);
}

TEST(LevelCsvTest, BossRowGivesTheTurnAndItsWaveABoss) {
  LevelData table;
  ASSERT_TRUE(table.ImportLevelDataCsv(Csv(kSmallTable)).ok);
  const CheckpointStation& checkpoint = table.levels[2].checkpointStations[0];
  const Wave& bossWave = checkpoint.waves[1];
  const Turn& bossTurn = bossWave.turns.at(0);
  EXPECT_TRUE(bossTurn.HasBoss());
  EXPECT_TRUE(bossWave.HasBoss());
  ExpectGroup(bossTurn.boss, 2, 1, 1.5f, 3.0f);
  ASSERT_EQ(bossTurn.enemies.size(), 1u) << "the boss row also adds its group";
  ExpectGroup(bossTurn.enemies[0], 2, 4, 1.5f, 1.5f);

  // A turn opened without a boss carries the default record: index 0, rates 1.
  const Wave& plainWave = checkpoint.waves[0];
  EXPECT_FALSE(plainWave.HasBoss());
  ExpectGroup(plainWave.turns.at(0).boss, 0, 0, 1.0f, 1.0f);
}

TEST(LevelCsvTest, FieldsReadOnlyInSomeRowsAreIgnoredElsewhere) {
  // Boss fields on a row that opens no turn, a travel time on a row that opens
  // no checkpoint, and the two note columns hold anything without harm.
  LevelData table;
  // The second row has a 3 in the boss field but an empty turn field, so fields 4 to 6 go unread.
  // The third row opens a turn but leaves the boss field empty, so the two rates after it go
  // unread.
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv({
      "1,1,1,1,,,,1,4,1,1,SpiderCreep1,any note here,20",
      ",,,,3,fast,strong,2,2,1,1,,,not a number",
      ",,,2,,boss rate without a boss,x,1,3,1,1,,,",
  }));
  ASSERT_TRUE(result.ok) << result.error.Message();
  const Wave& wave = table.levels[1].checkpointStations[0].waves[0];
  EXPECT_FALSE(wave.HasBoss());
  // The first two rows each put a group into turn 0; the third row's group goes to the new turn.
  EXPECT_EQ(wave.turns[0].enemies.size(), 2u);
  EXPECT_EQ(table.levels[1].checkpointStations[0].moveToCheckpointDuration, 20);
}

TEST(LevelCsvTest, HeadingRowsAndShortRowsAreSkippedWhateverTheyHold) {
  // The headings carry count 9 and travel time 20, while the first true data row carries 4 and 30,
  // so the values found below tell which rows were read.
  const std::string text = "1,1,1,1,,,,1,9,1,1,,,20\n"  // rows 0-2 look like data but are headings
                           "1,1,1,1,,,,1,9,1,1,,,20\n"
                           "1,1,1,1,,,,1,9,1,1,,,20\n"
                           "1,1,1,1,,,,2,4,1,1,,,30\n"
                           "1,1,1,1\n"                   // 4 fields: skipped
                           ",,,\n"
                           "\n"
                           ",,,,,,,3,1,1,1,,,\n";
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsv(text);
  ASSERT_TRUE(result.ok) << result.error.Message();
  // The four-field row has its level marker filled, so reading it would have opened a second
  // level.
  ASSERT_EQ(table.MaxLevel(), 1);
  const Turn& turn = table.levels[1].checkpointStations.at(0).waves.at(0).turns.at(0);
  ASSERT_EQ(turn.enemies.size(), 2u);
  ExpectGroup(turn.enemies[0], 2, 4, 1.0f, 1.0f);
  ExpectGroup(turn.enemies[1], 3, 1, 1.0f, 1.0f);
  EXPECT_EQ(table.levels[1].checkpointStations[0].moveToCheckpointDuration, 30);
}

// A carriage return before the line feed stays in the last field. Numbers
// take it as a blank, so a CR LF file reads exactly like an LF one, whichever
// field happens to be last.
TEST(LevelCsvTest, CarriageReturnInTheLastFieldReadsAsABlank) {
  LevelData lf;
  LevelData crlf;
  ASSERT_TRUE(lf.ImportLevelDataCsv(Csv(kSmallTable)).ok);
  const LevelCsvResult result = crlf.ImportLevelDataCsv(Csv(kSmallTable, "\r\n"));
  ASSERT_TRUE(result.ok) << result.error.Message();
  ASSERT_EQ(crlf.levels.size(), lf.levels.size());
  // Starts at 1 to pass over the placeholder. The travel time is compared because it is the last
  // field of these rows, where the carriage return ends up. The size checks use ASSERT since the
  // loops index both tables with the same numbers.
  for (std::size_t l = 1; l < lf.levels.size(); ++l) {
    ASSERT_EQ(crlf.levels[l].checkpointStations.size(), lf.levels[l].checkpointStations.size());
    for (std::size_t c = 0; c < lf.levels[l].checkpointStations.size(); ++c) {
      EXPECT_EQ(crlf.levels[l].checkpointStations[c].moveToCheckpointDuration,
                lf.levels[l].checkpointStations[c].moveToCheckpointDuration);
    }
  }

  // Rows cut short after the hit-point rate: the CR sits in the rate's field.
  LevelData shortRows;
  // The second row has eleven fields, 0 to 10, which is enough for a row that opens no checkpoint.
  // Its last field is "1.5\r".
  const LevelCsvResult cut = shortRows.ImportLevelDataCsv(Csv({"1,1,1,1,,,,1,4,1,1,,,20", ",,,,,,,2,3,1,1.5"}, "\r\n"));
  ASSERT_TRUE(cut.ok) << cut.error.Message();
  ExpectGroup(shortRows.levels[1].checkpointStations[0].waves[0].turns[0].enemies.at(1), 2, 3, 1.0f, 1.5f);
}

TEST(LevelCsvTest, CommaDecimalsSplitTheFieldAndAreNeverReadAsDecimals) {
  // "1,5" meant as a damage rate of 1.5 becomes two fields and shifts the rest
  // of the row. On a group row the rates then read 1 and 5: 1.5 appears nowhere.
  LevelData table;
  // The second row splits into kind 1, count 4, damage rate 1 and hit-point rate 5; the 2 lands in
  // note column 11, which is not read. The import therefore succeeds with shifted values.
  const LevelCsvResult result =
      table.ImportLevelDataCsv(Csv({"1,1,1,1,,,,1,4,1,1,,,20", ",,,,,,,1,4,1,5,2,,,"}));
  ASSERT_TRUE(result.ok) << result.error.Message();
  const Enemy& group = table.levels[1].checkpointStations[0].waves[0].turns[0].enemies.at(1);
  EXPECT_FLOAT_EQ(group.damageRate, 1.0f);
  EXPECT_FLOAT_EQ(group.hpRate, 5.0f);

  // On a checkpoint row the travel time shifts into an empty column and the
  // row cannot be read at all.
  const LevelCsvResult shifted = table.ImportLevelDataCsv(Csv({"1,1,1,1,,,,1,4,1,5,2,,,20"}));
  // The extra comma moves 20 from field 13 to field 14, leaving the travel time empty on a row
  // that opens a checkpoint.
  ASSERT_FALSE(shifted.ok);
  EXPECT_EQ(shifted.error.field, LevelCsv::kTravelSeconds);

  float rate = 0.0f;
  EXPECT_FALSE(LevelCsv::ParseRate("1,5", rate));
}

// A numeric facet that writes and reads a comma as the decimal separator.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(LevelCsvTest, RatesReadTheSameUnderALocaleWithCommaDecimals) {
  // The new locale owns the facet and deletes it, so the bare `new` needs no matching delete. The
  // global locale affects the whole process, hence the saved copy.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv({"1,1,1,1,2,1.5,3,1,4,1.25,0.75,,,20"}));
  // Restored before the first ASSERT, which would return from the test on failure and leave the
  // comma locale active for the tests that follow.
  std::locale::global(previous);
  ASSERT_TRUE(result.ok) << result.error.Message();
  const Turn& turn = table.levels[1].checkpointStations[0].waves[0].turns[0];
  ExpectGroup(turn.enemies[0], 1, 4, 1.25f, 0.75f);
  ExpectGroup(turn.boss, 2, 1, 1.5f, 3.0f);
}

TEST(LevelCsvTest, WholeNumbersAndRatesAcceptBlanksAroundThemAndNothingElse) {
  struct WholeCase {
    const char* text;
    bool ok;
    int value;
  };
  // "007" reads as decimal 7, not octal, and "0x10" is refused, so base 10 is the only base.
  // "99999999999" is all digits but does not fit an int.
  const WholeCase wholes[] = {
      {"3", true, 3},     {" 3 ", true, 3},   {"\t12\r", true, 12}, {"+4", true, 4},     {"-2", true, -2},
      {"007", true, 7},   {"", false, 0},     {"  ", false, 0},     {"3x", false, 0},    {"x3", false, 0},
      {"1.5", false, 0},  {"1e2", false, 0},  {"3 4", false, 0},    {"--1", false, 0},   {"+", false, 0},
      {"+-1", false, 0},  {"0x10", false, 0}, {"99999999999", false, 0},
  };
  for (const WholeCase& c : wholes) {
    // No case expects -99, so an output that was written to by mistake shows up.
    int value = -99;
    EXPECT_EQ(LevelCsv::ParseWholeNumber(c.text, value), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(value, -99) << "a failed parse leaves the value alone: " << c.text;
    }
  }

  struct RateCase {
    const char* text;
    bool ok;
    float value;
  };
  // "inf" and "nan" are refused although the standard C conversion functions accept them, and
  // "1e400" is too large even for a double. A negative rate parses: the sign is not checked at
  // this level.
  const RateCase rates[] = {
      {"1.5", true, 1.5f},  {" 0.25 ", true, 0.25f}, {"2", true, 2.0f},     {".5", true, 0.5f},
      {"+1.5", true, 1.5f}, {"1.5\r", true, 1.5f},   {"-1", true, -1.0f},   {"1,5", false, 0},
      {"1.2.3", false, 0},  {"abc", false, 0},       {"", false, 0},        {"inf", false, 0},
      {"nan", false, 0},    {"1.5f", false, 0},      {"1e400", false, 0},   {"1 .5", false, 0},
  };
  for (const RateCase& c : rates) {
    float value = -99.0f;
    EXPECT_EQ(LevelCsv::ParseRate(c.text, value), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(LevelCsvTest, UnreadableRowKeepsTheOldTableAndNamesLineFieldAndText) {
  struct Case {
    std::vector<std::string> rows;
    int line;
    int field;  // 0-based
    std::string text;
    // A piece of the message that must appear somewhere in it, not the whole text.
    std::string says;
  };
  const std::string good = "1,1,1,1,,,,1,4,1,1,,,20";  // line 4
  // A short row is skipped at four fields, but ",,,2,,," has seven and fails on the missing field
  // 7. In the last three cases a new record closes the ones below it: after "2" opens a level, the
  // checkpoint from `good` no longer counts, so the row fails on field 1 instead of adding its
  // group there.
  const Case cases[] = {
      {{good, ",,,,,,,1,x3,1,1,,,"}, 5, 8, "x3", "'x3' is not a whole number"},
      {{good, ",,,,,,,1.5,3,1,1,,,"}, 5, 7, "1.5", "not a whole number"},
      {{good, ",,,,,,,1,99999999999,1,1,,,"}, 5, 8, "99999999999", "out of range"},
      {{good, ",,,,,,,1,3,1.2.3,1,,,"}, 5, 9, "1.2.3", "decimal point"},
      {{good, ",,,,,,,1,3,1,,,,"}, 5, 10, "", "is empty"},
      {{good, ",,,,,,,1,3,1,inf,,,"}, 5, 10, "inf", "decimal point"},
      {{good, ",,,2,,,"}, 5, 7, "", "missing"},
      {{good, ",2,1,1,,,,1,4,1,1,,"}, 5, 13, "", "travel time"},
      {{good, ",2,1,1,,,,1,4,1,1,,,thirty"}, 5, 13, "thirty", "not a whole number"},
      {{good, ",2,1,1,,,,1,4,1,1,,,\r"}, 5, 13, "\r", "'\\r' is empty"},
      {{good, ",,,2,B,1,1,1,4,1,1,,,"}, 5, 4, "B", "not a whole number"},
      {{good, ",,,2,1,fast,1,1,4,1,1,,,"}, 5, 5, "fast", "decimal point"},
      {{good, ",,,2,1,1.5,,1,4,1,1,,,"}, 5, 6, "", "is empty"},
      {{",,,,,,,1,4,1,1,,,"}, 4, 0, "", "no level is open"},
      {{",1,1,1,,,,1,4,1,1,,,20"}, 4, 0, "", "no level is open"},
      {{good, "2,,,,,,,1,4,1,1,,,"}, 5, 1, "", "the level opened on line 5 has no checkpoint open"},
      {{good, ",2,,,,,,1,4,1,1,,,20"}, 5, 2, "", "the checkpoint opened on line 5 has no wave open"},
      {{good, ",,2,,,,,1,4,1,1,,,"}, 5, 3, "", "the wave opened on line 5 has no turn open"},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, filled first so that there is something to keep when the second
    // import fails.
    LevelData table;
    ASSERT_TRUE(table.ImportLevelDataCsv(Csv(kSmallTable)).ok);
    const LevelCsvResult result = table.ImportLevelDataCsv(Csv(c.rows), "Levels.csv");
    const std::string message = result.error.Message();
    // Attaches the message to any failure in this pass of the loop, which tells which case it came
    // from.
    SCOPED_TRACE(message);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.error.fileName, "Levels.csv");
    EXPECT_EQ(result.error.line, c.line);
    EXPECT_EQ(result.error.field, c.field);
    // The error keeps the raw field text, so a lone carriage return is compared as "\r" here while
    // the message shows it escaped.
    EXPECT_EQ(result.error.text, c.text);
    // The stored field is 0-based and the message prints it 1-based: field 8 appears as "field 9
    // (1-based; column I". The parenthesis stays open because the column's meaning follows the
    // letter.
    EXPECT_NE(message.find("Levels.csv: line " + std::to_string(c.line) + ", field " + std::to_string(c.field + 1) +
                           " (1-based; column " + LevelCsv::ColumnLetter(c.field)),
              std::string::npos);
    EXPECT_NE(message.find(c.says), std::string::npos);
    // The table still holds the small table, untouched.
    ASSERT_EQ(table.MaxLevel(), 2);
    // In the cases that begin with `good`, a readable row comes before the bad one. Had it been
    // written straight into the table, level 1 would have one checkpoint instead of two.
    EXPECT_EQ(table.levels[1].checkpointStations.size(), 2u);
    EXPECT_EQ(table.levels[1].checkpointStations[0].moveToCheckpointDuration, 20);
  }
}

TEST(LevelCsvTest, MessageReadsLikeASpreadsheetReference) {
  std::vector<std::string> rows(13, "1,1,1,1,,,,1,4,1,1,,,20");
  rows.push_back(",,,,,,,1,x3,1,1,,,");  // line 17
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv(rows));
  ASSERT_FALSE(result.ok);
  // No file name was passed to the import, so the message starts with the default one.
  EXPECT_EQ(result.error.Message(),
            "LD.csv: line 17, field 9 (1-based; column I, enemy count): 'x3' is not a whole number");
}

TEST(LevelCsvTest, SuccessfulImportReplacesTheWholeTable) {
  LevelData table;
  ASSERT_TRUE(table.ImportLevelDataCsv(Csv(kSmallTable)).ok);
  // The marker fields hold letters here: a marker counts as set when it is not empty, and the
  // level's number comes from its position. This one becomes level 1.
  ASSERT_TRUE(table.ImportLevelDataCsv(Csv({"A,B,C,D,,,,3,7,1,1,,,45"})).ok);
  ASSERT_EQ(table.MaxLevel(), 1);
  EXPECT_EQ(table.levels[1].checkpointStations.at(0).moveToCheckpointDuration, 45);
  ExpectGroup(table.levels[1].checkpointStations[0].waves.at(0).turns.at(0).enemies.at(0), 3, 7, 1.0f, 1.0f);
}

TEST(LevelCsvTest, SourceLinesPointAtTheRowOfEveryRecord) {
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsv(Csv(kSmallTable));
  ASSERT_TRUE(result.ok);
  const LevelSourceLines& lines = result.lines;
  // Line takes the level number first, then 0-based checkpoint, wave, turn and group positions. It
  // gives 0 where no row exists, as for the placeholder level.
  EXPECT_EQ(lines.Line(0), 0);
  EXPECT_EQ(lines.Line(1), 4);
  EXPECT_EQ(lines.Line(1, 0), 4);
  EXPECT_EQ(lines.Line(1, 0, 0, 1), 6);
  EXPECT_EQ(lines.Line(1, 0, 0, 0, 1), 5);
  EXPECT_EQ(lines.Line(1, 1), 7);
  EXPECT_EQ(lines.Line(2), 9);
  EXPECT_EQ(lines.Line(2, 0, 1), 10);
  EXPECT_EQ(lines.Line(2, 0, 1, 0, 0), 10);
  // Positions beyond the table give 0 at whichever depth they miss: level 3, checkpoint 5 and
  // group 2 do not exist.
  EXPECT_EQ(lines.Line(3), 0);
  EXPECT_EQ(lines.Line(1, 5), 0);
  EXPECT_EQ(lines.Line(1, 0, 0, 0, 2), 0);
}

TEST(LevelCsvTest, UnreadableFileIsReportedByName) {
  LevelData table;
  const LevelCsvResult result = table.ImportLevelDataCsvFile("/nonexistent/railguard/Missing.csv");
  ASSERT_FALSE(result.ok);
  // The error keeps the last part of the path, without its directories.
  EXPECT_EQ(result.error.fileName, "Missing.csv");
  EXPECT_NE(result.error.Message().find("Missing.csv: cannot be read"), std::string::npos);
  // A file that cannot be read leaves a new table without even the placeholder level.
  EXPECT_TRUE(table.levels.empty());
}

TEST(LevelCsvTest, FieldDescriptionsNameNumberLetterAndMeaning) {
  EXPECT_EQ(LevelCsv::DescribeField(LevelCsv::kNewLevel), "field 1 (1-based; column A, new level)");
  EXPECT_EQ(LevelCsv::DescribeField(LevelCsv::kTravelSeconds), "field 14 (1-based; column N, travel seconds)");
  EXPECT_EQ(LevelCsv::ColumnLetter(25), "Z");
  // Letters carry on as in a spreadsheet: index 25 is the last single letter, and 26 starts the
  // two-letter ones.
  EXPECT_EQ(LevelCsv::ColumnLetter(26), "AA");
  // A carriage return gets its short escape, and the other control character is written as two
  // hexadecimal digits.
  EXPECT_EQ(LevelCsv::Quote("a\rb\x01"), "'a\\rb\\x01'");
}

TEST(LevelDataTest, UpdateNameNamesEveryRecordFromItsPosition) {
  LevelData table;
  table.levels.resize(3);
  table.levels[2].checkpointStations.resize(2);
  // Stays valid because checkpointStations is not resized again; the calls below grow only vectors
  // inside this element.
  CheckpointStation& second = table.levels[2].checkpointStations[1];
  second.waves.resize(2);
  second.waves[1].turns.resize(3);
  second.waves[1].turns[2].enemies.resize(2);
  // An existing name must be overwritten, not kept.
  second.waves[1].turns[2].enemies[1].name = "stale";
  second.waves[0].turns.resize(1);
  second.waves[0].turns[0].enemies.resize(1);

  table.UpdateName();
  // Levels are named by their index, since index 0 is the placeholder. The records below them are
  // named by index plus one.
  EXPECT_EQ(table.levels[0].name, "Level 0");
  EXPECT_EQ(table.levels[1].name, "Level 1");
  EXPECT_EQ(table.levels[2].name, "Level 2");
  EXPECT_EQ(table.levels[2].checkpointStations[0].name, "Checkpoint 1");
  EXPECT_EQ(second.name, "Checkpoint 2");
  EXPECT_EQ(second.waves[0].name, "Wave 1");
  EXPECT_EQ(second.waves[1].name, "Wave 2");
  EXPECT_EQ(second.waves[0].turns[0].name, "Turn 1");
  EXPECT_EQ(second.waves[1].turns[2].name, "Turn 3");
  EXPECT_EQ(second.waves[0].turns[0].enemies[0].name, "Enemy 1");
  EXPECT_EQ(second.waves[1].turns[2].enemies[1].name, "Enemy 2");
}

TEST(LevelDataTest, ImportNamesTheRecords) {
  LevelData table;
  ASSERT_TRUE(table.ImportLevelDataCsv(Csv(kSmallTable)).ok);
  const Turn& turn = table.levels[1].checkpointStations[0].waves[0].turns[1];
  EXPECT_EQ(table.levels[1].name, "Level 1");
  EXPECT_EQ(table.levels[1].checkpointStations[1].name, "Checkpoint 2");
  EXPECT_EQ(turn.name, "Turn 2");
  EXPECT_EQ(table.levels[1].checkpointStations[0].waves[0].turns[0].enemies[1].name, "Enemy 2");
}

}  // namespace
}  // namespace game
