// The reward bar's table: which step a won level fills, how far its bar
// reaches, and the checks that keep a designer's table sound (claim levels
// strictly increasing, a span of at least one level, every reward real).
#include "game/rewards/RewardProcessData.h"

#include <gtest/gtest.h>

#include <string>

#include "game/rewards/LevelEndData.h"
#include "support/ShippedGame.h"

namespace game {
namespace {

// Pins down the reward steps with small tables built in code and as JSON text: which step a won
// level fills, what the loader refuses, and whether rewards match the real guns and trains. A step
// covers the levels of its span up to and including levelClaim, and its fill is the share of them
// already won. Step builds one entry for the fill tests, while LevelEndWith wraps a rewards list
// in otherwise fixed settings for the loader tests.
RewardProcess Step(int claim, int span) {
  RewardProcess s;
  s.levelClaim = claim;
  s.numberOfLevelsToReceive = span;
  s.rewardType = RewardProcessType::Gun;
  s.gunType = GunType::Cannon;
  return s;
}

// Step(8, 5) covers levels 4 to 8. Winning level 4 takes the bar from TargetFill(3) = 0/5 to
// TargetFill(4) = 1/5, and winning level 8 takes it from 4/5 to full. Level 3 still belongs to
// Step(3, 3), since the claim level is the last one of its step.
TEST(RewardProcessData, EachWinFillsItsStepByOneSpanAndMovesOnAfterTheClaimLevel) {
  RewardProcessData data;
  data.rewards = {Step(3, 3), Step(8, 5)};
  const struct {
    int levelWon;
    int claim;  // 0: no step
    float from;
    float to;
  } cases[] = {{1, 3, 0.0f, 1.0f / 3.0f}, {2, 3, 1.0f / 3.0f, 2.0f / 3.0f}, {3, 3, 2.0f / 3.0f, 1.0f},
               {4, 8, 0.0f, 0.2f},        {8, 8, 0.8f, 1.0f},               {9, 0, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelWon);
    const RewardProcess* step = data.FindNextReward(c.levelWon);
    if (c.claim == 0) {
      // Past the last claim level there is no step, so the pointer must not be followed.
      EXPECT_EQ(step, nullptr);
      continue;
    }
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->levelClaim, c.claim);
    // The bar starts where the win before left it: level 1 ends at 1/3, and level 2 begins there.
    EXPECT_NEAR(step->TargetFill(c.levelWon - 1), c.from, 1e-6f);
    EXPECT_NEAR(step->TargetFill(c.levelWon), c.to, 1e-6f);
  }
  EXPECT_EQ(RewardProcessData{}.FindNextReward(1), nullptr);  // no table: straight to the win popup
}

// With claim 4 and span 0 the share at level 4 would be 0/0. The fill jumps instead, from 0 below
// the claim level to 1 on reaching it.
TEST(RewardProcessData, AStepWithNoSpanNeverDividesByIt) {
  const RewardProcess broken = Step(4, 0);
  EXPECT_EQ(broken.TargetFill(3), 0.0f);
  EXPECT_EQ(broken.TargetFill(4), 1.0f);
}

// The argument is pasted in as it stands, so it must be a complete JSON array with its brackets.
std::string LevelEndWith(const std::string& rewards) {
  return R"({"winPopup": {"coinRates": [2, 3, 5, 3, 2], "delayNothankButton": 2, "triangleMoveDur": 1},
             "revival": {"delayLoseTime": 5},
             "rewardPopup": {"speedBase": 0.5, "delayShowContinueButton": 1, "delayShowContinueClaimButton": 1,
                             "delayShowLightingFx": 1},
             "rewards": )" +
         rewards + "}";
}

// Steps are compared with the one before, so claim levels 2 and 2 fail at index 1, as equal is not
// enough. A bad name is reported under the field that holds it: "Laser" under gunType, "None"
// under trainType, "Hat" under rewardType.
TEST(LevelEndData, RefusesEqualClaimLevelsEmptySpansAndRewardsThatNameNothing) {
  const struct {
    const char* rewards;
    const char* message;
  } cases[] = {
      {R"([{"levelClaim": 2, "numberOfLevelsToReceive": 2, "rewardType": "Gun", "gunType": "Cannon", "isFree": true},
           {"levelClaim": 2, "numberOfLevelsToReceive": 1, "rewardType": "Gun", "gunType": "AF2", "isFree": true}])",
       "rewards[1].levelClaim: must be above the step before (2), found 2"},
      {R"([{"levelClaim": 2, "numberOfLevelsToReceive": 0, "rewardType": "Gun", "gunType": "Cannon", "isFree": true}])",
       "rewards[0].numberOfLevelsToReceive"},
      {R"([{"levelClaim": 2, "numberOfLevelsToReceive": 1, "rewardType": "Gun", "gunType": "Laser", "isFree": true}])",
       "rewards[0].gunType: must name a gun"},
      {R"([{"levelClaim": 2, "numberOfLevelsToReceive": 1, "rewardType": "Train", "trainType": "None", "isFree": true}])",
       "rewards[0].trainType: must name a train"},
      {R"([{"levelClaim": 2, "numberOfLevelsToReceive": 1, "rewardType": "Hat", "isFree": true}])",
       "rewards[0].rewardType"},
      {R"([])", "rewards: must be a list of at least one step"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    LevelEndData data;
    std::string error;
    EXPECT_FALSE(data.LoadFromJson(LevelEndWith(c.rewards), "level_end.json", error));
    // The file name passed to LoadFromJson leads the message, so it is joined to the expected
    // text.
    EXPECT_NE(error.find(std::string("level_end.json: ") + c.message), std::string::npos) << error;
    EXPECT_TRUE(data.rewardData.rewards.size() == 4 || data.rewardData.rewards.empty());  // untouched
  }
  LevelEndData zeroRate;
  std::string error;
  std::string text = LevelEndWith(R"([{"levelClaim": 2, "numberOfLevelsToReceive": 1, "rewardType": "Gun",
                                      "gunType": "Cannon", "isFree": true}])");
  // Replaces two characters, turning "[2, 3, 5, 3, 2]" into "[0, 3, 5, 3, 2]". The rewards list
  // here is a valid one, so the zero rate is what gets refused.
  text.replace(text.find("[2, 3"), 2, "[0");
  EXPECT_FALSE(zeroRate.LoadFromJson(text, "level_end.json", error));
  EXPECT_NE(error.find("winPopup.coinRates[0]"), std::string::npos) << error;
}

TEST(LevelEndData, TheShippedTableGrantsGunsAndTrainsThatExist) {
  const GameData& data = testsupport::ShippedGameData();
  EXPECT_TRUE(data.levelEnd.CheckRewards(data.guns.gunData, data.trains.trainData).empty());
  // Changes a copy, as the shipped data is const. Exactly one problem must come back, so the
  // rewards left alone are not reported along with the changed one.
  LevelEndData changed = data.levelEnd;
  changed.rewardData.rewards[0].gunType = static_cast<GunType>(40);
  const auto problems = changed.CheckRewards(data.guns.gunData, data.trains.trainData);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("rewards[0].gunType"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace game
