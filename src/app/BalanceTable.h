// The balance sweep's table: one row per level and bot, built from the runs'
// records, and written as text for people, CSV and JSON for tools.
//
// Columns: runs; wins, losses, timeouts and crashes; the win rate (wins over
// runs, crashes included: a crashing level is not a won one); the median and
// 90th percentile clear time of the won runs; and, over the runs that ended
// in the game (not crashes), the median train level at the end, the median
// hit points left in percent, the bosses killed (a sum) and the median coins
// earned. Percentiles are nearest-rank (the smallest value with at least p of
// the values at or below it), so every figure is one a run really showed and
// the table is the same for the same records, whatever order they came in.
// A column with nothing to show (no win, no finished run) is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

struct BalanceRow {
  int level = 0;
  SimBotKind bot = SimBotKind::Smart;
  int runs = 0;
  int wins = 0;
  int losses = 0;
  int timeouts = 0;
  int crashes = 0;
  std::optional<std::int64_t> medianClearMilliseconds;
  std::optional<std::int64_t> p90ClearMilliseconds;
  std::optional<int> medianTrainLevel;
  std::optional<int> medianHpLeftPercent;
  int bossesKilled = 0;
  std::optional<int> medianCoinsEarned;

  double WinRate() const { return runs == 0 ? 0.0 : static_cast<double>(wins) / runs; }
};

class BalanceTable {
 public:
  // Rows ordered by level, then smart before idle.
  static BalanceTable FromRuns(const std::vector<BalanceRunResult>& runs);

  const std::vector<BalanceRow>& Rows() const { return rows_; }

  std::string ToText() const;
  std::string ToCsv() const;
  std::string ToJson() const;  // a list of rows, indented, ending in a newline

  // Nearest-rank percentile (0 < p <= 1) of unsorted values; nullopt when empty.
  template <typename T>
  static std::optional<T> Percentile(std::vector<T> values, double p);

 private:
  std::vector<BalanceRow> rows_;
};

}  // namespace app
