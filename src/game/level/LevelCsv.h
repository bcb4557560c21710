// The level table's CSV form ("LD.csv") and its import.
//
// Layout, as the designers keep it in a spreadsheet:
//   - rows end at a line feed only; a carriage return before it stays in the
//     row's last field. Fields are split at every comma; there is no quoting.
//   - rows 0, 1 and 2 are headings; a row with 4 fields or fewer is skipped.
//   - fields (0-based): 0 new level, 1 new checkpoint, 2 new wave, 3 new turn
//     (any text marks it), 4 boss template number of the new turn (empty: no
//     boss), 5 and 6 the boss's damage and hit-point rates, 7 enemy kind,
//     8 enemy count, 9 damage rate, 10 hit-point rate, 11 and 12 notes (never
//     read), 13 travel seconds of the new checkpoint.
//   - every data row adds exactly one enemy group to the current turn, also
//     the rows that open a level, checkpoint, wave or turn.
//
// Decisions the layout leaves open, taken here:
//   - whole numbers are decimal with an optional sign; rates are decimal with a
//     point, read with std::from_chars so no locale can turn "1.5" into 1 or 15.
//     Blanks around either (space, tab, carriage return) are ignored, so a file
//     saved with CR LF line ends reads exactly like one with LF: the CR that
//     stays in the last field is a blank for whatever number is there.
//   - opening a level closes its checkpoint, wave and turn; opening a
//     checkpoint closes its wave and turn; opening a wave closes its turn. A row
//     whose group (or whose new checkpoint, wave or turn) has nothing open to
//     go into is an error, never silently dropped or added to an earlier level.
//   - the first row that cannot be read stops the import; the table keeps what
//     it had. The error names the file, the 1-based line, the field (counted
//     from 1 in the message, as a spreadsheet counts columns, with its letter)
//     and the text found there.
//   - a successful import names every record (LevelData::UpdateName) and
//     returns, beside the table, the line each record came from, so the content
//     rules checked afterwards can point at the row to fix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/util/ScaleRate.h"

namespace game {

struct LevelData;

// The CSV line (1-based) of every record of an imported table, in the table's
// own shape. levels[0] is the placeholder (line 0: it has no row).
struct TurnSource {
  int line = 0;
  bool isBossWritten = false;  // the boss field held a number, even 0 (which means no boss)
  std::vector<int> groupLines;
};
struct WaveSource {
  int line = 0;
  std::vector<TurnSource> turns;
};
struct CheckpointSource {
  int line = 0;
  std::vector<WaveSource> waves;
};
struct LevelSource {
  int line = 0;
  std::vector<CheckpointSource> checkpoints;
};
struct LevelSourceLines {
  std::vector<LevelSource> levels;

  // Line of a level, or of one of its checkpoints, waves, turns or groups
  // (leave the deeper indices at -1); 0 when the record is not known.
  int Line(int level, int checkpoint = -1, int wave = -1, int turn = -1, int group = -1) const;
};

// One problem in a level table, placed as precisely as it is known.
struct LevelCsvError {
  std::string fileName;
  int line = 0;         // 1-based; 0 = not tied to a line
  int field = -1;       // 0-based field index; -1 = the row as a whole
  std::string text;     // the field's text as written (empty when missing)
  std::string problem;  // what is wrong and, where it helps, what to write instead

  // "LD.csv: line 17, field 9 (1-based; column I, enemy count): 'x3' is not a whole number"
  std::string Message() const;
};

struct LevelCsvResult {
  bool ok = false;
  LevelCsvError error;      // set when !ok
  LevelSourceLines lines;   // set when ok
  int dataRows = 0;         // rows that added a group

  explicit operator bool() const { return ok; }
};

class LevelCsv {
 public:
  // Field positions, 0-based.
  static constexpr int kNewLevel = 0;
  static constexpr int kNewCheckpoint = 1;
  static constexpr int kNewWave = 2;
  static constexpr int kNewTurn = 3;
  static constexpr int kBoss = 4;
  static constexpr int kBossDamageRate = 5;
  static constexpr int kBossHpRate = 6;
  static constexpr int kEnemyKind = 7;
  static constexpr int kEnemyCount = 8;
  static constexpr int kDamageRate = 9;
  static constexpr int kHpRate = 10;
  static constexpr int kNote1 = 11;
  static constexpr int kNote2 = 12;
  static constexpr int kTravelSeconds = 13;
  static constexpr int kFieldCount = 14;
  static constexpr int kHeadingRows = 3;
  static constexpr int kMinDataFields = 5;  // rows with fewer fields are skipped

  // Rebuilds table.levels from the text; see the file comment for the rules.
  static LevelCsvResult Import(std::string_view text, std::string_view fileName, LevelData& table);
  // Reads the file first; messages use the file's name without its folder.
  static LevelCsvResult ImportFile(const std::string& path, LevelData& table);

  // "enemy count" for field 8; "" past the layout.
  static std::string_view FieldName(int field);
  // Spreadsheet column of a 0-based field: 0 -> "A", 13 -> "N", 26 -> "AA".
  static std::string ColumnLetter(int field);
  // "field 9 (1-based; column I, enemy count)" for field 8.
  static std::string DescribeField(int field);
  // The text quoted for a message, with control characters made visible ("'x3\r'").
  static std::string Quote(std::string_view text);

  // Decimal whole number, blanks around it allowed.
  static bool ParseWholeNumber(std::string_view text, int& value);
  // Decimal number with a point and at most six decimals, blanks around it
  // allowed, read exactly (1.15 stays 1.15, not the float nearest to it).
  static bool ParseRate(std::string_view text, ScaleRate& value);
  static bool ParseRate(std::string_view text, float& value);
};

}  // namespace game
