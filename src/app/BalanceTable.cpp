/*
 * Groups the runs' records by level and bot, counts their outcomes, reduces the gathered samples
 * to percentiles and prints the resulting rows. FromRuns does all the computing; ToText, ToCsv and
 * ToJson only format the finished rows, so the three outputs cannot disagree on a figure. A figure
 * without samples stays an empty optional up to the writers, which show it as "-", an empty cell
 * or null. CSV and JSON share one list of column names, addressed by position, so that list, the
 * CSV row and the JSON keys have to change together.
 */
#include "app/BalanceTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace app {

namespace {

// The CSV's and JSON's column names, in their order.
constexpr const char* kColumns[] = {"level",        "bot",         "runs",
                                    "winRate",      "wins",        "losses",
                                    "timeouts",     "crashes",     "medianClearSeconds",
                                    "p90ClearSeconds", "medianTrainLevel", "medianHpLeftPercent",
                                    "bossesKilled", "medianCoinsEarned"};

// Keeps the full fraction for tools: 83270 ms gives 83.27 here, while TextSeconds rounds the same
// time to 83.3 for people.
std::optional<double> Seconds(const std::optional<std::int64_t>& ms) {
  if (!ms) {
    return std::nullopt;
  }
  return static_cast<double>(*ms) / 1000.0;
}

// Both branches build an ordered_json because the conditional operator needs one common type; the
// nullptr one becomes JSON null.
template <typename T>
nlohmann::ordered_json JsonOrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

template <typename T>
std::string CsvCell(const std::optional<T>& value) {
  return value ? fmt::format("{}", *value) : std::string();
}

std::string TextSeconds(const std::optional<std::int64_t>& ms) {
  return ms ? fmt::format("{:.1f}", static_cast<double>(*ms) / 1000.0) : std::string("-");
}

template <typename T>
std::string TextCell(const std::optional<T>& value) {
  return value ? fmt::format("{}", *value) : std::string("-");
}

}  // namespace

// Takes its values by copy, so sorting them leaves the caller's vector in its order.
template <typename T>
std::optional<T> BalanceTable::Percentile(std::vector<T> values, double p) {
  if (values.empty()) {
    return std::nullopt;
  }
  std::sort(values.begin(), values.end());
  // The rank counts from 1. Five values at p 0.5 give ceil(2.5) = 3, the third smallest; four give
  // rank 2, the lower of the two middle ones, with no averaging.
  const double rank = std::ceil(p * static_cast<double>(values.size()));
  // The clamp keeps the rank within 1 and the size before 1 is taken off: without it a p of 0
  // would give rank 0, and the unsigned index would wrap round.
  const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  return values[index];
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here. A percentile over another type needs its own line.
template std::optional<int> BalanceTable::Percentile(std::vector<int>, double);
template std::optional<std::int64_t> BalanceTable::Percentile(std::vector<std::int64_t>, double);

BalanceTable BalanceTable::FromRuns(const std::vector<BalanceRunResult>& runs) {
  struct Gathered {
    BalanceRow row;
    std::vector<std::int64_t> clear;
    std::vector<int> trainLevel, hp, coins;
  };
  // Smart sorts before idle: the enumeration's order.
  std::map<std::pair<int, int>, Gathered> byKey;
  for (const BalanceRunResult& r : runs) {
    // The first run of a level and bot creates its entry with zero counts. A pair compares level
    // first, so walking the map later yields the rows in table order.
    Gathered& g = byKey[{r.plan.level, static_cast<int>(r.plan.bot)}];
    g.row.level = r.plan.level;
    g.row.bot = r.plan.bot;
    ++g.row.runs;
    switch (r.outcome) {
      case BalanceOutcome::Win:
        ++g.row.wins;
        // Only wins give a clear time; the length of a lost or timed out run would distort the
        // percentiles.
        g.clear.push_back(r.simMilliseconds);
        break;
      case BalanceOutcome::Lose:
        ++g.row.losses;
        break;
      case BalanceOutcome::Timeout:
        ++g.row.timeouts;
        break;
      case BalanceOutcome::Crash:
        ++g.row.crashes;
        // This continues the for loop, not the switch, so a crash counts in runs and crashes but
        // adds no samples. With 10 runs, 4 won and 1 crashed, the win rate is 4/10 and the train
        // level median is taken over 9 values.
        continue;
    }
    g.trainLevel.push_back(r.trainLevel);
    g.hp.push_back(r.hpPercent);
    g.coins.push_back(r.coinsEarned);
    g.row.bossesKilled += r.bossKills;
  }
  BalanceTable table;
  for (auto& [key, g] : byKey) {
    // A level without wins has an empty clear list, and Percentile then returns nullopt, not a
    // misleading zero.
    g.row.medianClearMilliseconds = Percentile(g.clear, 0.5);
    g.row.p90ClearMilliseconds = Percentile(g.clear, 0.9);
    g.row.medianTrainLevel = Percentile(g.trainLevel, 0.5);
    g.row.medianHpLeftPercent = Percentile(g.hp, 0.5);
    g.row.medianCoinsEarned = Percentile(g.coins, 0.5);
    table.rows_.push_back(g.row);
  }
  return table;
}

std::string BalanceTable::ToText() const {
  std::string text = fmt::format("{:>5}  {:<5}  {:>4}  {:>5}  {:>4}  {:>4}  {:>4}  {:>5}  {:>7}  {:>7}  {:>5}  {:>4}  {:>6}  {:>5}\n",
                                 "level", "bot", "runs", "win", "lose", "time", "crash", "win%", "clear50", "clear90",
                                 "train", "hp%", "bosses", "coins");
  for (const BalanceRow& r : rows_) {
    // The widths repeat those of the header's format string; change both or the columns no longer
    // line up.
    text += fmt::format("{:>5}  {:<5}  {:>4}  {:>5}  {:>4}  {:>4}  {:>4}  {:>5}  {:>7}  {:>7}  {:>5}  {:>4}  {:>6}  {:>5}\n",
                        r.level, BalanceBotName(r.bot), r.runs, r.wins, r.losses, r.timeouts, r.crashes,
                        fmt::format("{:.0f}%", r.WinRate() * 100.0), TextSeconds(r.medianClearMilliseconds),
                        TextSeconds(r.p90ClearMilliseconds), TextCell(r.medianTrainLevel),
                        TextCell(r.medianHpLeftPercent), r.bossesKilled, TextCell(r.medianCoinsEarned));
  }
  text += "clear50/clear90: median and 90th percentile clear time of the wins, in game seconds; train, hp%, coins: "
          "medians at the end of the runs that finished\n";
  return text;
}

std::string BalanceTable::ToCsv() const {
  std::string csv;
  for (const char* column : kColumns) {
    // The string is empty only before the first name, so that one gets no comma in front.
    csv += csv.empty() ? "" : ",";
    csv += column;
  }
  csv += "\n";
  for (const BalanceRow& r : rows_) {
    // The values follow the order of kColumns by hand, and nothing checks this at compile time.
    // The win rate is a fraction here, 0.35 where the text table shows 35%.
    csv += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n", r.level, BalanceBotName(r.bot), r.runs,
                       r.WinRate(), r.wins, r.losses, r.timeouts, r.crashes, CsvCell(Seconds(r.medianClearMilliseconds)),
                       CsvCell(Seconds(r.p90ClearMilliseconds)), CsvCell(r.medianTrainLevel),
                       CsvCell(r.medianHpLeftPercent), r.bossesKilled, CsvCell(r.medianCoinsEarned));
  }
  return csv;
}

std::string BalanceTable::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const BalanceRow& r : rows_) {
    nlohmann::ordered_json j;
    j[kColumns[0]] = r.level;
    j[kColumns[1]] = BalanceBotName(r.bot);
    j[kColumns[2]] = r.runs;
    j[kColumns[3]] = r.WinRate();
    j[kColumns[4]] = r.wins;
    j[kColumns[5]] = r.losses;
    j[kColumns[6]] = r.timeouts;
    j[kColumns[7]] = r.crashes;
    // A missing figure still gets its key, with null, so the objects all have the same keys.
    j[kColumns[8]] = JsonOrNull(Seconds(r.medianClearMilliseconds));
    j[kColumns[9]] = JsonOrNull(Seconds(r.p90ClearMilliseconds));
    j[kColumns[10]] = JsonOrNull(r.medianTrainLevel);
    j[kColumns[11]] = JsonOrNull(r.medianHpLeftPercent);
    j[kColumns[12]] = r.bossesKilled;
    j[kColumns[13]] = JsonOrNull(r.medianCoinsEarned);
    list.push_back(std::move(j));
  }
  return list.dump(2) + "\n";
}

}  // namespace app
