// Rates kept as written: parsing decimal text exactly, and products rounded
// the way the written decimals give them (halves to even), in integers.
#include "game/util/ScaleRate.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/level/LevelData.h"

namespace {

using game::ScaleRate;

TEST(ScaleRate, ProductsRoundAsTheWrittenDecimalsGiveThem) {
  struct Case {
    const char* rate;
    int value;
    int expected;
  };
  // Ties are listed on both sides, 12.5 down to 12 and 13.5 up to 14, so neither always rounding
  // up nor always down would pass. Negative ties also go to the even neighbour: -4.5 gives -4 and
  // -11.5 gives -12.
  const Case cases[] = {
      {"1.15", 10, 12},    // 11.5: the even neighbour; as a float product it was 11.4999... and rounded to 11
      {"1.25", 10, 12},    // 12.5 -> 12
      {"1.35", 10, 14},    // 13.5 -> 14
      {"0.8", 100, 80},    {"1.05", 50, 52},     // 52.5 -> 52
      {"1.1", 45, 50},     // 49.5 -> 50
      {"2.15", 70, 150},   // 150.5 -> 150
      {"1", 7, 7},         {"0.5", 3, 2},        // 1.5 -> 2
      {"0.5", 5, 2},       // 2.5 -> 2
      {"20", 300, 6000},   {"0.000001", 1000000, 1},
      {"-1.5", 3, -4},     // -4.5 -> -4
      {"1.15", -10, -12},  {"0", 99, 0},
  };
  for (const Case& c : cases) {
    const auto rate = ScaleRate::Parse(c.rate);
    // An assertion, because the empty optional of a failed parse must not be dereferenced below.
    ASSERT_TRUE(rate.has_value()) << c.rate;
    EXPECT_EQ(rate->Scale(c.value), c.expected) << c.value << " x " << c.rate;
  }
}

TEST(ScaleRate, AFloatOrDoubleRateTakesTheNearestMillionth) {
  // The float nearest to 1.15 lies slightly below it; rounding to the nearest millionth restores
  // 1150000, where truncating would give 1149999.
  EXPECT_EQ(ScaleRate(1.15f).Millionths(), 1150000);
  EXPECT_EQ(ScaleRate(1.15).Scale(10), 12);
  EXPECT_EQ(ScaleRate(0.3f).Scale(105), 32);  // 31.5 -> 32
  EXPECT_EQ(ScaleRate().Millionths(), ScaleRate::kPerUnit) << "the default rate is 1";
  EXPECT_FLOAT_EQ(static_cast<float>(ScaleRate(1.25)), 1.25f);
}

TEST(ScaleRate, ProductsSaturateInsteadOfWrapping) {
  const int big = std::numeric_limits<int>::max();
  EXPECT_EQ(ScaleRate(2.0).Scale(big), big);
  EXPECT_EQ(ScaleRate(2.0).Scale(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
  EXPECT_EQ(ScaleRate(1e12).Scale(3), big);
  // A rate that is not a number scales to 0 instead of reaching an undefined integer conversion.
  EXPECT_EQ(ScaleRate(std::numeric_limits<double>::quiet_NaN()).Scale(5), 0);
}

TEST(ScaleRate, ParsesPlainDecimalsExactlyAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t millionths;
  };
  // One sign is allowed, and digits may be missing on one side of the point but not on both. A
  // seventh decimal is refused, not rounded away, and the last text is refused because its
  // millionths would exceed 64 bits.
  const Case cases[] = {
      {"1.15", true, 1150000}, {"+2", true, 2000000},  {".5", true, 500000},    {"3.", true, 3000000},
      {"-1", true, -1000000},  {"0.123456", true, 123456}, {"0.1234567", false, 0}, {"1,5", false, 0},
      {"", false, 0},          {".", false, 0},        {"1e2", false, 0},       {"1.2.3", false, 0},
      {" 1", false, 0},        {"+-1", false, 0},      {"99999999999999", false, 0},
  };
  for (const Case& c : cases) {
    const auto rate = ScaleRate::Parse(c.text);
    EXPECT_EQ(rate.has_value(), c.ok) << "'" << c.text << "'";
    if (rate && c.ok) {
      EXPECT_EQ(rate->Millionths(), c.millionths) << c.text;
    }
  }
}

TEST(ScaleRate, TheLevelTableKeepsItsRatesExactFromTheCsv) {
  game::LevelData table;
  // Three header lines come before the data. In both the boss and the enemy group the damage rate
  // precedes the hp rate: 1.15 and 1.35, then 1.05 and 1.15.
  const std::string csv =
      "h\nh\nh\n"
      "1,1,1,1,2,1.15,1.35,1,4,1.05,1.15,,,20\n";
  const game::LevelCsvResult result = table.ImportLevelDataCsv(csv);
  ASSERT_TRUE(result.ok) << result.error.Message();
  const game::Turn& turn = table.levels[1].checkpointStations[0].waves[0].turns[0];
  EXPECT_EQ(turn.boss.damageRate.Millionths(), 1150000);
  // 1.35 times 10 is 13.5, which goes to 14.
  EXPECT_EQ(turn.boss.hpRate.Scale(10), 14);
  EXPECT_EQ(turn.enemies[0].hpRate.Scale(10), 12);
  EXPECT_EQ(turn.enemies[0].damageRate.Scale(50), 52);

  // Seven decimals in a rate fail the import; checking the message pins the failure to that cell
  // and not to the empty boss fields.
  const game::LevelCsvResult tooFine = table.ImportLevelDataCsv("h\nh\nh\n1,1,1,1,,,,1,4,1.0000001,1,,,20\n");
  EXPECT_FALSE(tooFine.ok);
  EXPECT_NE(tooFine.error.Message().find("at most six decimals"), std::string::npos) << tooFine.error.Message();
}

}  // namespace
