// The campaign tables from run records: reached, won and first-try wins per
// level and bot, crashes left out of the levels, and the summary's goal count.
#include "app/CampaignTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/CampaignRecord.h"

namespace app {
namespace {

using testsupport::CampaignRecord;

TEST(CampaignTable, RowsCountReachedWonAndFirstTryWinsPerLevelAndBot) {
  const std::vector<CampaignRunResult> runs = {
      CampaignRecord(SimBotKind::Smart, 2, CampaignOutcome::Stopped, {1, 4, 0}),
      CampaignRecord(SimBotKind::Smart, 1, CampaignOutcome::Finished, {1, 2, 1}),
      CampaignRecord(SimBotKind::Smart, 3, CampaignOutcome::Finished, {1, 1, 3}),
      CampaignRecord(SimBotKind::Idle, 1, CampaignOutcome::Stopped, {6, 0, 0}),
      CampaignRecord(SimBotKind::Smart, 4, CampaignOutcome::Crash, {}),
  };
  const CampaignTable table = CampaignTable::FromRuns(runs, 5);
  struct Row {
    int level;
    SimBotKind bot;
    int reached, won, firstTry;
    std::optional<int> median, max;
  };
  const std::vector<Row> expected = {
      {1, SimBotKind::Smart, 3, 3, 3, 1, 1},
      {2, SimBotKind::Smart, 3, 2, 1, 1, 2},
      {3, SimBotKind::Smart, 2, 2, 1, 1, 3},
      {1, SimBotKind::Idle, 1, 0, 0, std::nullopt, std::nullopt},
  };
  ASSERT_EQ(table.Levels().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CampaignLevelRow& row = table.Levels()[i];
    EXPECT_EQ(row.level, expected[i].level) << i;
    EXPECT_EQ(row.bot, expected[i].bot) << i;
    EXPECT_EQ(row.reached, expected[i].reached) << i;
    EXPECT_EQ(row.won, expected[i].won) << i;
    EXPECT_EQ(row.wonFirstTry, expected[i].firstTry) << i;
    EXPECT_EQ(row.medianTriesToWin, expected[i].median) << i;
    EXPECT_EQ(row.maxTriesToWin, expected[i].max) << i;
  }
  EXPECT_DOUBLE_EQ(table.Levels()[1].FirstTryWinRate(), 1.0 / 3.0);
  // Seeds in order, crash kept with its reason in the seeds' list.
  ASSERT_EQ(table.Runs().size(), runs.size());
  EXPECT_EQ(table.Runs()[0].plan.seed, 1u);
  EXPECT_EQ(table.Runs()[3].outcome, CampaignOutcome::Crash);

  const std::string text = table.ToText();
  // Seed 1 took 4 plays, seed 3 took 5: both within a goal of 5.
  EXPECT_NE(text.find("smart: 2 of 4 campaigns finished, 2 within 5 level plays"), std::string::npos) << text;
  EXPECT_NE(text.find("idle: 0 of 1 campaigns finished"), std::string::npos) << text;

  const auto json = nlohmann::json::parse(table.ToJson());
  EXPECT_EQ(json["seeds"].size(), runs.size());
  EXPECT_EQ(json["levels"][1]["won"], 2);
  EXPECT_TRUE(json["levels"][3]["medianTriesToWin"].is_null());
  const std::string csv = table.LevelsCsv();
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "level,bot,reached,won,firstTryWinRate,medianTriesToWin,maxTriesToWin");
}

}  // namespace
}  // namespace app
