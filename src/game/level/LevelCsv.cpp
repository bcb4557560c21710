// The LD.csv import: one pass over the rows, building a fresh list of levels
// beside the old one, so a row that cannot be read leaves the table as it was.
//
// "Open" records are tracked by depth (0 level, 1 checkpoint, 2 wave, 3 turn):
// the current record of each depth is always the last one appended to its
// parent, so the import keeps flags and line numbers, never pointers into
// vectors that grow.
#include "game/level/LevelCsv.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/LevelData.h"
#include "game/util/DecimalText.h"

namespace game {

namespace {

// Indexed by the field constants of LevelCsv, so the order must follow them: entry 8 is "enemy
// count" because kEnemyCount is 8. Too few names would still compile and leave empty ones at the
// end.
constexpr std::array<std::string_view, LevelCsv::kFieldCount> kFieldNames = {
    "new level",   "new checkpoint", "new wave",    "new turn", "boss",  "boss damage rate", "boss hp rate",
    "enemy kind",  "enemy count",    "damage rate", "hp rate",  "note",  "note",             "travel seconds"};

// Indexed by depth. The four depths are also the fields that mark a new record, so NeedOpen can
// pass a depth to ColumnLetter and name the right column.
constexpr std::array<std::string_view, 4> kDepthNames = {"level", "checkpoint", "wave", "turn"};

// The fields are views into `row`, not copies, so the imported text must outlive them. "a,,b"
// gives three fields with an empty one in the middle, and an empty row gives one empty field.
void SplitFields(std::string_view row, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = row.find(',', start);
    if (comma == std::string_view::npos) {
      // After a trailing comma `start` equals the row's length; substr accepts that and yields the
      // empty last field.
      fields.push_back(row.substr(start));
      return;
    }
    fields.push_back(row.substr(start, comma - start));
    start = comma + 1;
  }
}

// Reads one row into the new table, or fills `error`.
class RowReader {
 public:
  // One reader must serve the whole import, because the open flags and lines it keeps carry over
  // from row to row.
  RowReader(std::vector<Level>& levels, LevelSourceLines& lines, LevelCsvError& error)
      : levels_(levels), lines_(lines), error_(error) {}

  // Markers are handled from the outermost inwards, so a row marking all four opens each record
  // inside the one just made and then puts its own group in the new turn. A failure can leave
  // `levels` half extended; Import then drops that list.
  bool Read(int line, const std::vector<std::string_view>& fields) {
    line_ = line;
    fields_ = &fields;
    if (Marked(LevelCsv::kNewLevel)) {
      OpenLevel();
    }
    if (Marked(LevelCsv::kNewCheckpoint)) {
      int seconds = 0;
      // Structure is checked before the number, so a checkpoint without a level is reported as
      // such and not as a bad travel time.
      if (!NeedOpen(1) ||
          !WholeNumber(LevelCsv::kTravelSeconds, "a checkpoint row needs its travel time in whole seconds", seconds)) {
        return false;
      }
      OpenCheckpoint(seconds);
    }
    if (Marked(LevelCsv::kNewWave)) {
      if (!NeedOpen(2)) {
        return false;
      }
      OpenWave();
    }
    if (Marked(LevelCsv::kNewTurn)) {
      if (!NeedOpen(3)) {
        return false;
      }
      Enemy boss;
      // Boss fields are looked at only on a row that opens a turn; a boss number on a later row of
      // the same turn has no effect.
      if (Marked(LevelCsv::kBoss)) {
        // The text for a missing boss number is empty because Marked has just shown that the field
        // exists. A written 0 still needs both rates.
        if (!WholeNumber(LevelCsv::kBoss, "", boss.index) ||
            !Rate(LevelCsv::kBossDamageRate, "a boss needs its damage rate", boss.damageRate) ||
            !Rate(LevelCsv::kBossHpRate, "a boss needs its hit-point rate", boss.hpRate)) {
          return false;
        }
        boss.count = 1;
      }
      // An empty boss field and a written 0 both leave index 0; the flag is what tells them apart
      // afterwards.
      OpenTurn(boss, Marked(LevelCsv::kBoss));
    }
    // Also catches a row that marks a wave but no turn: Open(2) has just closed the old turn, so
    // the message says that the wave opened on this line has no turn.
    if (!NeedOpen(4)) {
      return false;
    }
    Enemy group;
    if (!WholeNumber(LevelCsv::kEnemyKind, "every row needs an enemy kind", group.index) ||
        !WholeNumber(LevelCsv::kEnemyCount, "every row needs an enemy count", group.count) ||
        !Rate(LevelCsv::kDamageRate, "every row needs a damage rate", group.damageRate) ||
        !Rate(LevelCsv::kHpRate, "every row needs a hit-point rate", group.hpRate)) {
      return false;
    }
    Turn& turn = levels_.back().checkpointStations.back().waves.back().turns.back();
    turn.enemies.push_back(group);
    // Pushed together with the group, so groupLines[i] is the line of enemies[i].
    CurrentTurnSource().groupLines.push_back(line_);
    return true;
  }

 private:
  // Rows with as few as 5 fields reach the reader, so each access to a later field has to pass
  // this test.
  bool Has(int field) const { return field < static_cast<int>(fields_->size()); }
  std::string_view Field(int field) const { return Has(field) ? (*fields_)[field] : std::string_view{}; }
  // Blanks are not trimmed here: a field holding a single space counts as marked.
  bool Marked(int field) const { return Has(field) && !Field(field).empty(); }

  // Returns false so that callers can report and leave in one statement. The field's text is
  // copied, since the view ends with the imported text.
  bool Fail(int field, std::string problem) {
    error_.line = line_;
    error_.field = field;
    error_.text = std::string(Field(field));
    error_.problem = std::move(problem);
    return false;
  }

  // Everything above `depth` must be open: a checkpoint needs a level, a
  // wave a checkpoint, a turn a wave, a group (depth 4) a turn.
  bool NeedOpen(int depth) {
    // Goes from the level inwards and reports the first gap, so when depth d fails, depth d - 1 is
    // known to be open and openLine_[d - 1] is its current line.
    for (int d = 0; d < depth; ++d) {
      if (isOpen_[d]) {
        continue;
      }
      const std::string wanted(kDepthNames[d]);
      std::string problem;
      if (d == 0) {
        problem = "no level is open yet: the first data row must open a level, a checkpoint, a wave and a turn "
                  "(columns A to D)";
      } else {
        const std::string parent(kDepthNames[d - 1]);
        problem = "the " + parent + " opened on line " + std::to_string(openLine_[d - 1]) + " has no " + wanted +
                  " open (a new " + parent + " starts without one): mark a new " + wanted + " in column " +
                  LevelCsv::ColumnLetter(d);
      }
      return Fail(d, std::move(problem));
    }
    return true;
  }

  // Parses first and looks for the reason only after a failure, to tell a field that is absent,
  // blank, too large or not a number apart.
  bool WholeNumber(int field, const char* whenMissing, int& value) {
    if (!Has(field)) {
      return Fail(field, std::string("missing: ") + whenMissing);
    }
    if (LevelCsv::ParseWholeNumber(Field(field), value)) {
      return true;
    }
    const std::string_view trimmed = TrimBlanks(Field(field));
    if (trimmed.empty()) {
      return Fail(field, LevelCsv::Quote(Field(field)) + " is empty: a whole number is needed");
    }
    // Digits alone (after a sign) that did not parse are too many digits.
    const std::string_view digits = trimmed.substr(trimmed.front() == '+' || trimmed.front() == '-' ? 1 : 0);
    // "99999999999" ends here as out of range; "12x" and a lone "-" fall through to the last
    // message.
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
      return Fail(field, LevelCsv::Quote(Field(field)) + " is out of range for a whole number");
    }
    return Fail(field, LevelCsv::Quote(Field(field)) + " is not a whole number");
  }

  // A rate typed as 1,25 does not arrive here whole: SplitFields has cut it into "1" and "25",
  // which moves the fields after it by one.
  bool Rate(int field, const char* whenMissing, ScaleRate& value) {
    if (!Has(field)) {
      return Fail(field, std::string("missing: ") + whenMissing);
    }
    if (LevelCsv::ParseRate(Field(field), value)) {
      return true;
    }
    if (TrimBlanks(Field(field)).empty()) {
      return Fail(field, LevelCsv::Quote(Field(field)) + " is empty: a rate such as 1 or 1.25 is needed");
    }
    return Fail(field, LevelCsv::Quote(Field(field)) +
                           " is not a number with a decimal point and at most six decimals (write rates like 1.25, never 1,25)");
  }

  // Each Open method appends to the table and to the source lines together, which keeps both in
  // one shape and lets the same indices address either.
  void OpenLevel() {
    levels_.emplace_back();
    lines_.levels.push_back(LevelSource{line_, {}});
    Open(0);
  }

  void OpenCheckpoint(int seconds) {
    CheckpointStation checkpoint;
    checkpoint.moveToCheckpointDuration = seconds;
    levels_.back().checkpointStations.push_back(std::move(checkpoint));
    lines_.levels.back().checkpoints.push_back(CheckpointSource{line_, {}});
    Open(1);
  }

  void OpenWave() {
    levels_.back().checkpointStations.back().waves.emplace_back();
    lines_.levels.back().checkpoints.back().waves.push_back(WaveSource{line_, {}});
    Open(2);
  }

  void OpenTurn(const Enemy& boss, bool isBossWritten) {
    Turn turn;
    turn.boss = boss;
    levels_.back().checkpointStations.back().waves.back().turns.push_back(std::move(turn));
    lines_.levels.back().checkpoints.back().waves.back().turns.push_back(TurnSource{line_, isBossWritten, {}});
    Open(3);
  }

  // Closing the deeper levels is what stops a group from landing in a turn of the previous level.
  // Open(1) clears the wave and turn flags; their old lines stay but are not read while the flags
  // are off.
  void Open(int depth) {
    isOpen_[depth] = true;
    openLine_[depth] = line_;
    for (int d = depth + 1; d < 4; ++d) {
      isOpen_[d] = false;
    }
  }

  TurnSource& CurrentTurnSource() { return lines_.levels.back().checkpoints.back().waves.back().turns.back(); }

  std::vector<Level>& levels_;
  LevelSourceLines& lines_;
  LevelCsvError& error_;
  // Points at Import's own vector and is set anew by each Read.
  const std::vector<std::string_view>* fields_ = nullptr;
  int line_ = 0;
  // Starts with nothing open although `levels` already holds the placeholder, so no row can add to
  // level 0.
  std::array<bool, 4> isOpen_{};
  std::array<int, 4> openLine_{};
};

}  // namespace

// Walks down until the first negative index and answers with the record reached, ignoring deeper
// arguments. Indices count from 0: Line(3, 0, 1) is the second wave of level 3's first checkpoint.
int LevelSourceLines::Line(int level, int checkpoint, int wave, int turn, int group) const {
  const auto in = [](int i, const auto& list) { return i >= 0 && i < static_cast<int>(list.size()); };
  if (!in(level, levels)) {
    return 0;
  }
  const LevelSource& l = levels[level];
  if (checkpoint < 0) {
    return l.line;
  }
  if (!in(checkpoint, l.checkpoints)) {
    return 0;
  }
  const CheckpointSource& c = l.checkpoints[checkpoint];
  if (wave < 0) {
    return c.line;
  }
  if (!in(wave, c.waves)) {
    return 0;
  }
  const WaveSource& w = c.waves[wave];
  if (turn < 0) {
    return w.line;
  }
  if (!in(turn, w.turns)) {
    return 0;
  }
  const TurnSource& t = w.turns[turn];
  if (group < 0) {
    return t.line;
  }
  return in(group, t.groupLines) ? t.groupLines[group] : 0;
}

std::string LevelCsvError::Message() const {
  std::string message = fileName;
  if (line > 0) {
    message += ": line " + std::to_string(line);
    if (field >= 0) {
      message += ", " + LevelCsv::DescribeField(field);
    }
  }
  message += ": " + problem;
  return message;
}

std::string_view LevelCsv::FieldName(int field) {
  return field >= 0 && field < kFieldCount ? kFieldNames[field] : std::string_view{};
}

std::string LevelCsv::ColumnLetter(int field) {
  std::string letters;
  // Letters count from 1, with no zero digit, hence the n - 1. Field 25 gives n = 26, "Z", then 0;
  // field 26 gives n = 27, "A", then n = 1 and a second "A".
  for (int n = field + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

std::string LevelCsv::DescribeField(int field) {
  std::string text = "field " + std::to_string(field + 1) + " (1-based; column " + ColumnLetter(field);
  if (const std::string_view name = FieldName(field); !name.empty()) {
    text += ", ";
    text += name;
  }
  return text + ")";
}

std::string LevelCsv::Quote(std::string_view text) { return "'" + EscapedText(text) + "'"; }

// `value` keeps its old content when the text does not parse.
bool LevelCsv::ParseWholeNumber(std::string_view text, int& value) {
  const std::optional<int> parsed = ParseDecimalInt(text);
  if (parsed) {
    value = *parsed;
  }
  return parsed.has_value();
}

bool LevelCsv::ParseRate(std::string_view text, ScaleRate& value) {
  const std::optional<ScaleRate> parsed = ScaleRate::Parse(TrimBlanks(text));
  if (!parsed) {
    return false;
  }
  value = *parsed;
  return true;
}

// Goes through ScaleRate so that both overloads accept exactly the same texts; only the result is
// turned into a float.
bool LevelCsv::ParseRate(std::string_view text, float& value) {
  ScaleRate rate;
  if (!ParseRate(text, rate)) {
    return false;
  }
  value = rate;
  return true;
}

LevelCsvResult LevelCsv::Import(std::string_view text, std::string_view fileName, LevelData& table) {
  LevelCsvResult result;
  result.error.fileName = std::string(fileName);

  std::vector<Level> levels(1);  // the placeholder, level 0
  LevelSourceLines lines;
  // A matching entry for the placeholder, so level n has index n in both lists.
  lines.levels.resize(1);
  RowReader reader(levels, lines, result.error);

  std::vector<std::string_view> fields;
  fields.reserve(kFieldCount + 2);
  std::size_t start = 0;
  for (int row = 0;; ++row) {
    const std::size_t feed = text.find('\n', start);
    // The last row may end without a line feed. If the text does end with one, a final empty row
    // follows, which has one field and is skipped.
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    if (row >= kHeadingRows) {
      SplitFields(text.substr(start, end - start), fields);
      if (static_cast<int>(fields.size()) >= kMinDataFields) {
        // `row` counts from 0 and messages from 1. Returning here leaves `table` untouched, as it
        // is written only after the loop.
        if (!reader.Read(row + 1, fields)) {
          return result;
        }
        ++result.dataRows;
      }
    }
    if (feed == std::string_view::npos) {
      break;
    }
    start = feed + 1;
  }

  // Reached only when every row was read. The names are set after the move because UpdateName
  // works on the table's own list.
  table.levels = std::move(levels);
  table.UpdateName();
  result.lines = std::move(lines);
  result.ok = true;
  return result;
}

LevelCsvResult LevelCsv::ImportFile(const std::string& path, LevelData& table) {
  const std::string fileName = std::filesystem::path(path).filename().string();
  std::error_code ec;
  std::ifstream in;
  // A folder is turned away before it is opened, and the overload with `ec` reports trouble
  // without throwing.
  if (std::filesystem::is_regular_file(path, ec)) {
    // Binary mode keeps carriage returns on every platform, so the rows match those of Import
    // called with the raw text.
    in.open(path, std::ios::binary);
  }
  std::ostringstream buffer;
  if (in.is_open()) {
    buffer << in.rdbuf();
  }
  // An empty file sets a failure flag on `buffer`, not on `in`, so it is imported as empty text
  // and not reported as unreadable.
  if (!in.is_open() || in.bad()) {
    LevelCsvResult result;
    result.error.fileName = fileName;
    result.error.problem = "cannot be read (" + path + ")";
    return result;
  }
  return Import(buffer.str(), fileName, table);
}

}  // namespace game
