// The balance table from run records: the counts, the nearest-rank
// percentiles, crashes kept out of the medians, empty cells, and the CSV and
// JSON shapes tools read.
#include "app/BalanceTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Record fills in one run by hand, with defaults for the fields a test does not care about, and
// BalanceTable::FromRuns groups such runs into one row per level and bot. The tests then read the
// rows directly or through the text, CSV and JSON forms. Rows come out by level, then smart before
// idle, whatever the order of the records, and several inputs are deliberately given out of that
// order.
BalanceRunResult Record(int level, SimBotKind bot, std::uint64_t seed, BalanceOutcome outcome, std::int64_t ms,
                     int trainLevel = 5, int hp = 40, int bosses = 0, int coins = 10) {
  BalanceRunResult r;
  r.plan = {level, bot, seed};
  r.outcome = outcome;
  r.simMilliseconds = ms;
  r.trainLevel = trainLevel;
  r.hpPercent = hp;
  r.bossKills = bosses;
  r.coinsEarned = coins;
  return r;
}

TEST(BalanceTable, PercentilesAreNearestRankOnValuesRunsShowed) {
  struct Case {
    std::vector<int> values;
    double p;
    std::optional<int> expected;
  };
  // The rank is p times the count, rounded up, in the sorted values. Four values at 0.5 give rank
  // 2, so the answer is 2 and not an average of 2.5; eleven at 0.9 give 9.9, so rank 10. No values
  // give no answer.
  const std::vector<Case> cases = {
      {{}, 0.5, std::nullopt},       {{7}, 0.5, 7},           {{7}, 0.9, 7},
      {{3, 1, 2}, 0.5, 2},           {{4, 1, 3, 2}, 0.5, 2},  {{4, 1, 3, 2}, 0.9, 4},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.9, 9}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.9, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BalanceTable::Percentile(c.values, c.p), c.expected) << "p " << c.p << " of " << c.values.size();
  }
}

TEST(BalanceTable, RowsCountOutcomesAndKeepCrashesOutOfTheMedians) {
  const std::vector<BalanceRunResult> runs = {
      Record(2, SimBotKind::Idle, 1, BalanceOutcome::Lose, 50000, 2, 0, 0, 3),
      Record(1, SimBotKind::Smart, 1, BalanceOutcome::Win, 120000, 8, 60, 1, 50),
      Record(1, SimBotKind::Smart, 2, BalanceOutcome::Win, 100000, 6, 20, 0, 40),
      Record(1, SimBotKind::Smart, 3, BalanceOutcome::Lose, 90000, 4, 0, 0, 30),
      Record(1, SimBotKind::Smart, 4, BalanceOutcome::Timeout, 1800000, 9, 80, 2, 70),
      Record(1, SimBotKind::Smart, 5, BalanceOutcome::Crash, 0, 0, 0, 0, 0),
  };
  const BalanceTable table = BalanceTable::FromRuns(runs);
  ASSERT_EQ(table.Rows().size(), 2u);
  const BalanceRow& smart = table.Rows()[0];
  EXPECT_EQ(smart.level, 1);
  EXPECT_EQ(smart.bot, SimBotKind::Smart);
  EXPECT_EQ(smart.runs, 5);
  EXPECT_EQ(smart.wins, 2);
  EXPECT_EQ(smart.losses, 1);
  EXPECT_EQ(smart.timeouts, 1);
  EXPECT_EQ(smart.crashes, 1);
  // Two wins of five runs: the timeout and the crash stay in the count that the rate is divided
  // by.
  EXPECT_DOUBLE_EQ(smart.WinRate(), 0.4);
  EXPECT_EQ(smart.medianClearMilliseconds, 100000);  // wins only
  // Of the two winning times, 0.9 times 2 is 1.8, so rank 2 picks the slower one.
  EXPECT_EQ(smart.p90ClearMilliseconds, 120000);
  EXPECT_EQ(smart.medianTrainLevel, 6);  // 4, 6, 8, 9: the crash's zero is not among them
  // Losses and timeouts count here, unlike in the clear times: 0, 20, 60 and 80 give rank 2, which
  // is 20.
  EXPECT_EQ(smart.medianHpLeftPercent, 20);
  // A sum over the runs, 1 from the first win and 2 from the timeout, not a median.
  EXPECT_EQ(smart.bossesKilled, 3);
  EXPECT_EQ(smart.medianCoinsEarned, 40);

  const BalanceRow& idle = table.Rows()[1];
  EXPECT_EQ(idle.level, 2);
  EXPECT_EQ(idle.wins, 0);
  // A row without a win has no clear time at all rather than zero, while its other medians are
  // still filled.
  EXPECT_FALSE(idle.medianClearMilliseconds.has_value());
  EXPECT_EQ(idle.medianTrainLevel, 2);
}

TEST(BalanceTable, TheSameRecordsInAnyOrderGiveTheSameTable) {
  std::vector<BalanceRunResult> runs;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // Seeds 3 and 6 lose. The product is taken before the remainder, so the times run from 90002
    // for seed 1 to 90012 for seed 6 and no two are equal.
    runs.push_back(Record(1, SimBotKind::Smart, seed, seed % 3 == 0 ? BalanceOutcome::Lose : BalanceOutcome::Win,
                       static_cast<std::int64_t>(90000 + seed * 7919 % 13), static_cast<int>(seed)));
    runs.push_back(Record(1, SimBotKind::Idle, seed, BalanceOutcome::Lose, 40000));
  }
  const std::string forward = BalanceTable::FromRuns(runs).ToJson();
  // Reversing changes the order of the seeds and also which bot comes first.
  std::reverse(runs.begin(), runs.end());
  EXPECT_EQ(BalanceTable::FromRuns(runs).ToJson(), forward);
}

TEST(BalanceTable, CsvAndJsonCarryTheColumnsWithEmptyCellsForNothingToShow) {
  const BalanceTable table = BalanceTable::FromRuns({Record(3, SimBotKind::Idle, 1, BalanceOutcome::Lose, 50000),
                                                     Record(3, SimBotKind::Smart, 1, BalanceOutcome::Win, 181400)});
  const std::string csv = table.ToCsv();
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "level,bot,runs,winRate,wins,losses,timeouts,crashes,medianClearSeconds,p90ClearSeconds,"
            "medianTrainLevel,medianHpLeftPercent,bossesKilled,medianCoinsEarned");
  // 181400 ms is written as 181.4 seconds. The newlines at both ends make the match cover a whole
  // line; the 5, 40, 0 and 10 are Record's defaults.
  EXPECT_NE(csv.find("\n3,smart,1,1,1,0,0,0,181.4,181.4,5,40,0,10\n"), std::string::npos) << csv;
  // The three commas in a row are the two empty clear times of a bot that never won.
  EXPECT_NE(csv.find("\n3,idle,1,0,0,1,0,0,,,5,40,0,10\n"), std::string::npos) << csv;

  const auto json = nlohmann::json::parse(table.ToJson());
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[0]["level"], 3);
  EXPECT_EQ(json[0]["bot"], "smart");
  EXPECT_EQ(json[0]["runs"], 1);
  EXPECT_DOUBLE_EQ(json[0]["winRate"].get<double>(), 1.0);
  EXPECT_DOUBLE_EQ(json[0]["medianClearSeconds"].get<double>(), 181.4);
  // What is an empty cell in the CSV is null in the JSON, so the key stays present.
  EXPECT_TRUE(json[1]["medianClearSeconds"].is_null());
  EXPECT_DOUBLE_EQ(json[1]["winRate"].get<double>(), 0.0);

  const std::string text = table.ToText();
  EXPECT_NE(text.find("181.4"), std::string::npos);
}

}  // namespace
}  // namespace app
