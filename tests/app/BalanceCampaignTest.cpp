// A campaign run's record: which levels it won, and its JSON line.
#include "app/BalanceCampaign.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/CampaignRecord.h"

namespace app {
namespace {

using testsupport::CampaignRecord;

// Builds campaign records by hand, one entry of tries per level, then asks them which levels were
// won and sends them through their JSON line and back.
TEST(BalanceCampaign, ALevelIsWonWhenTheCampaignWentOnPastItOrFinishedOnIt) {
  const auto finished = CampaignRecord(SimBotKind::Smart, 1, CampaignOutcome::Finished, {1, 2, 1});
  // Level 1 counts as won because level 2 was played; level 2 took three tries and ended the
  // campaign; level 3 has zero tries, so the last level played is 2.
  const auto stopped = CampaignRecord(SimBotKind::Smart, 2, CampaignOutcome::Stopped, {1, 3, 0});
  EXPECT_TRUE(finished.IsWon(3));
  EXPECT_TRUE(stopped.IsWon(1));
  EXPECT_FALSE(stopped.IsWon(2)) << "a stopped campaign did not win the level it stopped on";
  EXPECT_FALSE(stopped.IsWon(3));
  EXPECT_EQ(stopped.LastLevelPlayed(), 2);
}

TEST(BalanceCampaign, RecordsRoundTripThroughTheirJsonLine) {
  auto r = CampaignRecord(SimBotKind::Idle, 9, CampaignOutcome::Stopped, {2, 5});
  std::string error;
  EXPECT_EQ(CampaignRunFromJson(CampaignRunToJson(r), error), r) << error;
  r.outcome = CampaignOutcome::Crash;
  r.crashReason = "signal 11";
  EXPECT_EQ(CampaignRunFromJson(CampaignRunToJson(r), error), r) << error;
  // An array instead of an object, a bot called clever and a result called won must each be
  // refused.
  for (const char* bad : {"[]", "{\"bot\":\"clever\",\"seed\":1}", "{\"bot\":\"smart\",\"seed\":1,\"result\":\"won\"}"}) {
    EXPECT_FALSE(CampaignRunFromJson(bad, error)) << bad;
  }
}

}  // namespace
}  // namespace app
