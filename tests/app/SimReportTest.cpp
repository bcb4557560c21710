// The simulator's report document: the keys in the promised order with
// their types, seconds from whole milliseconds so totals are exact sums, and
// the progress line.
#include "app/SimReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace app {
namespace {

// The order of the result means something only because the parameter is ordered_json, which keeps
// keys as they stand in the text. Plain nlohmann::json sorts them by name, so a key list taken
// from it would pass or fail whatever order the report was written in.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) {
    keys.push_back(item.key());
  }
  return keys;
}

// Fills the fields the tests look for with distinct values and leaves the others, such as
// bossKills, revived, coinsPaid and adsShown, at their defaults. The byte-for-byte test relies on
// both halves: a changed default shows there as well as a changed value here.
SimLevelResult Level(int number, SimOutcome outcome, std::int64_t ms) {
  SimLevelResult l;
  l.level = number;
  l.result = outcome;
  l.simMilliseconds = ms;
  // Multiplies before dividing, in integers, so the part frame is dropped: 181400 ms gives 10884
  // frames, and 33333 ms gives 1999980 / 1000 = 1999. The 60 is fixed here and does not follow the
  // dt a test hands to its report.
  l.frames = ms * 60 / 1000;
  l.kills = 143;
  l.coinsEarned = 96;
  l.trainLevel = 6;
  l.abilities = {"Multishot", "AttackBoost"};
  l.gifts = {"HpBoost"};
  l.checkpoints = 2;
  l.waves = 5;
  l.turns = 11;
  l.crew = {"gunner", "driver"};
  l.mineCartTurns = 1;
  return l;
}

TEST(SimReport, KeysComeInTheDocumentedOrderWithTheirTypes) {
  SimReport report(7, 1.0 / 60.0);
  report.AddLevel(Level(1, SimOutcome::Win, 181400));
  report.SetWallSeconds(0.2104);
  const auto doc = nlohmann::ordered_json::parse(report.ToJson());
  EXPECT_EQ(Keys(doc), (std::vector<std::string>{"seed", "dt", "levels", "totals"}));
  EXPECT_EQ(doc["seed"], 7);
  // 1/60 has no finite decimal form; the report carries it to six places, and the parsed number
  // must equal that rounded value, not 1.0 / 60.0.
  EXPECT_EQ(doc["dt"], 0.016667);
  // Has to be an ASSERT: doc is const, and indexing a const JSON array past its end is undefined,
  // so the test must stop here if the level is absent.
  ASSERT_EQ(doc["levels"].size(), 1u);
  const auto& level = doc["levels"][0];
  EXPECT_EQ(Keys(level), (std::vector<std::string>{"level", "result", "simSeconds", "frames", "kills", "bossKills",
                                                   "bossesLeft", "coinsEarned", "eggs", "trainLevel", "abilities",
                                                   "gifts", "revived", "checkpoints", "waves", "turns", "crew",
                                                   "mineCartTurns", "coinsPaid", "eggsPaid", "rewardsGranted",
                                                   "adsShown"}));
  EXPECT_EQ(level["gifts"], (nlohmann::ordered_json{"HpBoost"}));
  // Level() grants no rewards and shows no ads, so these two lines check the empty case: an empty
  // list or map must still have its own JSON type, not null.
  EXPECT_TRUE(level["rewardsGranted"].is_array());
  EXPECT_TRUE(level["adsShown"].is_object());
  EXPECT_EQ(level["result"], "win");
  EXPECT_EQ(level["crew"], (nlohmann::ordered_json{"gunner", "driver"}));
  EXPECT_EQ(level["simSeconds"], 181.4);
  EXPECT_TRUE(level["revived"].is_boolean());
  EXPECT_EQ(level["abilities"], (nlohmann::ordered_json{"Multishot", "AttackBoost"}));
  for (const char* count : {"level", "frames", "kills", "bossKills", "bossesLeft", "coinsEarned", "eggs",
                            "trainLevel", "checkpoints", "waves", "turns", "mineCartTurns", "coinsPaid",
                            "eggsPaid"}) {
    // False for a number written with a fraction, so a count printed as 143.0 fails even though
    // its value is right.
    EXPECT_TRUE(level[count].is_number_integer()) << count;
  }
  EXPECT_EQ(Keys(doc["totals"]),
            (std::vector<std::string>{"wins", "losses", "timeouts", "simSeconds", "storeCoins", "wallSeconds"}));
  EXPECT_EQ(doc["totals"]["wallSeconds"], 0.21);
}

TEST(SimReport, TotalsAreExactSumsOfTheLevels) {
  SimReport report(1, 0.02);
  // 0.1 + 0.2 in floating point is not 0.3; in milliseconds it is.
  report.AddLevel(Level(1, SimOutcome::Win, 100));
  report.AddLevel(Level(2, SimOutcome::Lose, 200));
  // Level 2 appears three times on purpose: totals count attempts, not distinct level numbers, and
  // each attempt keeps its own entry in the order added.
  report.AddLevel(Level(2, SimOutcome::Timeout, 1800000));
  report.AddLevel(Level(2, SimOutcome::Win, 1));
  const auto doc = nlohmann::json::parse(report.ToJson());
  EXPECT_EQ(doc["totals"]["wins"], 2);
  EXPECT_EQ(doc["totals"]["losses"], 1);
  EXPECT_EQ(doc["totals"]["timeouts"], 1);
  // 100 + 200 + 1800000 + 1 = 1800301 ms, divided into seconds only at the end. The single
  // millisecond would be lost if the total were rounded more coarsely.
  EXPECT_EQ(doc["totals"]["simSeconds"], 1800.301);
  EXPECT_EQ(doc["levels"][2]["result"], "timeout");
  EXPECT_EQ(doc["levels"][1]["result"], "lose");
}

TEST(SimReport, SecondsBecomeWholeMilliseconds) {
  struct Case {
    double seconds;
    std::int64_t ms;
  };
  // Negative and NaN inputs become 0. The exact halves go to the even neighbour, 2.5 to 2 but 3.5
  // to 4, where rounding halves upward would give 3 for the first. Five million seconds makes
  // 5000000000 ms, more than a 32-bit integer holds.
  const Case cases[] = {
      {0.0, 0},         {-1.0, 0},          {0.0004, 0},       {0.0006, 1},
      {0.0025, 2},      {0.0035, 4},        {181.4, 181400},   {10884.0 / 60.0, 181400},
      {1800.0, 1800000}, {5.0e6, 5000000000}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SimReport::ToMilliseconds(c.seconds), c.ms) << c.seconds;
  }
}

TEST(SimReport, ProgressLineSaysResultTimeKillsTrainLevelAndHitPoints) {
  struct Case {
    SimOutcome outcome;
    std::int64_t ms;
    int kills;
    int hpPercent;
    const char* line;
  };
  // The cases cover rounding to one decimal, which can carry (59.96 s prints as 60.0) or vanish
  // (0.049 s prints as 0.0), and the plural, where exactly one kill drops the "s" and zero keeps
  // it.
  const Case cases[] = {
      {SimOutcome::Win, 181400, 143, 62, "level 3: win in 181.4 s, 143 kills, train level 6, train at 62 %"},
      {SimOutcome::Lose, 59960, 1, 0, "level 3: lose in 60.0 s, 1 kill, train level 6, train at 0 %"},
      {SimOutcome::Timeout, 1800000, 0, 100, "level 3: timeout in 1800.0 s, 0 kills, train level 6, train at 100 %"},
      {SimOutcome::Win, 49, 2, 100, "level 3: win in 0.0 s, 2 kills, train level 6, train at 100 %"},
  };
  for (const Case& c : cases) {
    SimLevelResult l = Level(3, c.outcome, c.ms);
    l.kills = c.kills;
    // The hit point percentage is not among the report's JSON keys, so this test is what covers
    // it.
    l.trainHpPercent = c.hpPercent;
    EXPECT_EQ(SimReport::ProgressLine(l), c.line);
  }
}

// The report's bytes are pinned: key order, number formats, indentation and
// the closing newline are what scripts comparing reports (the determinism
// drill, diffs between builds) rely on. Same-seed runs are compared whole in
// SimDeterminismTest.
TEST(SimReport, TheResultsPrintExactlyTheseBytes) {
  SimReport report(42, 1.0 / 60.0);
  report.AddLevel(Level(1, SimOutcome::Win, 181400));
  report.AddLevel(Level(2, SimOutcome::Lose, 33333));
  report.SetWallSeconds(0.25);
  // The raw string starts right at the brace and ends after a line break, so the expected text has
  // no leading newline and exactly one closing one. Its simSeconds total is 181400 + 33333 =
  // 214733 ms. storeCoins stays 0 although both levels earned 96, as it is not summed from
  // coinsEarned. A new level field must be added to both entries here and to the key list in the
  // first test.
  EXPECT_EQ(report.ToJson(), R"({
  "seed": 42,
  "dt": 0.016667,
  "levels": [
    {
      "level": 1,
      "result": "win",
      "simSeconds": 181.4,
      "frames": 10884,
      "kills": 143,
      "bossKills": 0,
      "bossesLeft": 0,
      "coinsEarned": 96,
      "eggs": 0,
      "trainLevel": 6,
      "abilities": [
        "Multishot",
        "AttackBoost"
      ],
      "gifts": [
        "HpBoost"
      ],
      "revived": false,
      "checkpoints": 2,
      "waves": 5,
      "turns": 11,
      "crew": [
        "gunner",
        "driver"
      ],
      "mineCartTurns": 1,
      "coinsPaid": 0,
      "eggsPaid": 0,
      "rewardsGranted": [],
      "adsShown": {}
    },
    {
      "level": 2,
      "result": "lose",
      "simSeconds": 33.333,
      "frames": 1999,
      "kills": 143,
      "bossKills": 0,
      "bossesLeft": 0,
      "coinsEarned": 96,
      "eggs": 0,
      "trainLevel": 6,
      "abilities": [
        "Multishot",
        "AttackBoost"
      ],
      "gifts": [
        "HpBoost"
      ],
      "revived": false,
      "checkpoints": 2,
      "waves": 5,
      "turns": 11,
      "crew": [
        "gunner",
        "driver"
      ],
      "mineCartTurns": 1,
      "coinsPaid": 0,
      "eggsPaid": 0,
      "rewardsGranted": [],
      "adsShown": {}
    }
  ],
  "totals": {
    "wins": 1,
    "losses": 1,
    "timeouts": 0,
    "simSeconds": 214.733,
    "storeCoins": 0,
    "wallSeconds": 0.25
  }
}
)");
}

}  // namespace
}  // namespace app
