// The boss table loader: templates by number with the placeholder at 0, the
// defaults of the reward flags, and errors that name file, entry and field
// while the table keeps what it had.
#include "game/level/BossData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

// The first boss leaves out both reward flags to exercise their defaults, and the second sets them
// to different values so that mixing them up would show.
constexpr const char* kTwoBosses = R"({
  "_about": "notes are allowed",
  "baseBoss": [
    { "index": 1, "bossName": "BlueSpider", "prefab": "BlueSpiderBoss", "BaseDamage": 8, "Hp": 300,
      "speedMove": 2.5, "expSeedType": "Blue", "expSeedCount": 6, "offsetDamageY": 2 },
    { "index": 2, "_note": "the big one", "bossName": "Gorvak", "prefab": "GorvakBoss", "BaseDamage": 15,
      "Hp": 500, "speedMove": 2.0, "expSeedType": "Red", "expSeedCount": 12, "offsetDamageY": 3.5,
      "isHasEggReward": false, "isHasExpReward": true }
  ]
})";

TEST(BossDataTest, LoadsTemplatesByNumberWithThePlaceholderAtZero) {
  BossData bosses;
  std::string error;
  ASSERT_TRUE(bosses.LoadFromJson(kTwoBosses, "bosses.json", error)) << error;
  // Two bosses give three entries, because place 0 holds the placeholder and a boss's number is
  // then its index. Count leaves the placeholder out.
  ASSERT_EQ(bosses.baseBoss.size(), 3u);
  EXPECT_EQ(bosses.Count(), 2);
  EXPECT_FALSE(bosses.Has(0));
  EXPECT_TRUE(bosses.Has(1));
  EXPECT_TRUE(bosses.Has(2));
  EXPECT_FALSE(bosses.Has(3));
  EXPECT_FALSE(bosses.Has(-1));
  // The placeholder exists in the list but is never handed out: Has and Find treat 0 like an
  // unknown number.
  EXPECT_EQ(bosses.Find(0), nullptr);
  EXPECT_TRUE(bosses.baseBoss[0].prefab.empty()) << "entry 0 builds nothing";

  const BossTemplate* blue = bosses.Find(1);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->bossName, BossName::BlueSpider);
  EXPECT_EQ(blue->prefab, "BlueSpiderBoss");
  EXPECT_EQ(blue->BaseDamage, 8);
  EXPECT_EQ(blue->Hp, 300);
  EXPECT_FLOAT_EQ(blue->speedMove, 2.5f);
  // The seed colour is stored as a number: Blue is 0, Orange 1 and Red 2.
  EXPECT_EQ(blue->expSeedType, 0);
  EXPECT_EQ(blue->expSeedCount, 6);
  EXPECT_FLOAT_EQ(blue->offsetDamageY, 2.0f);
  EXPECT_TRUE(blue->isHasEggReward) << "the reward flags default to true";
  EXPECT_TRUE(blue->isHasExpReward);

  const BossTemplate* gorvak = bosses.Find(2);
  ASSERT_NE(gorvak, nullptr);
  EXPECT_EQ(gorvak->bossName, BossName::Gorvak);
  EXPECT_EQ(gorvak->expSeedType, 2);
  EXPECT_FALSE(gorvak->isHasEggReward);
  EXPECT_TRUE(gorvak->isHasExpReward);
}

TEST(BossDataTest, BossNamesAndSeedColoursRoundTrip) {
  for (int i = 0; i <= 5; ++i) {
    const auto name = static_cast<BossName>(i);
    // The reverse lookup returns an optional, which compares equal only when it holds a value, so
    // an unknown text would fail here too.
    EXPECT_EQ(BossNameFromText(BossNameText(name)), name);
  }
  EXPECT_EQ(static_cast<int>(BossName::Gorvak), 5);
  EXPECT_EQ(BossNameFromText("Gorvak"), BossName::Gorvak);
  // Names must match in upper and lower case exactly.
  EXPECT_FALSE(BossNameFromText("gorvak").has_value());
  EXPECT_EQ(ExpSeedTypeFromText("Orange"), 1);
  EXPECT_EQ(ExpSeedTypeText(2), "Red");
  EXPECT_FALSE(ExpSeedTypeFromText("Green").has_value());
}

// One good template, changed by each case.
nlohmann::json GoodBoss(int index) {
  return {{"index", index},          {"bossName", "Plinket"}, {"prefab", "PlinketBoss"},  {"BaseDamage", 16},
          {"Hp", 900},               {"speedMove", 2.4},      {"expSeedType", "Red"},     {"expSeedCount", 10},
          {"offsetDamageY", 3.0}};
}

// Puts the given boss second, after a good one. That is why the messages speak of boss 2 but of
// baseBoss[1]: bosses count from 1, list places from 0.
std::string TableWith(const nlohmann::json& boss) {
  return nlohmann::json{{"baseBoss", nlohmann::json::array({GoodBoss(1), boss})}}.dump();
}

TEST(BossDataTest, BadTemplatesNameFileEntryAndFieldAndKeepTheOldTable) {
  struct Case {
    std::string json;
    std::string says;
  };
  const auto changed = [](const char* key, nlohmann::json value) {
    nlohmann::json boss = GoodBoss(2);
    // Overwrites an existing key or adds a new one. With "Hpp" the correct "Hp" stays in place, so
    // the unknown key is the only fault.
    boss[key] = std::move(value);
    return TableWith(boss);
  };
  const auto without = [](const char* key) {
    nlohmann::json boss = GoodBoss(2);
    boss.erase(key);
    return TableWith(boss);
  };
  const Case cases[] = {
      {changed("Hp", -5),
       "bosses.json: boss 2 (baseBoss[1]), field \"Hp\": must be a whole number of at least 1, got -5"},
      {without("Hp"), "boss 2 (baseBoss[1]), field \"Hp\": missing"},
      {changed("Hpp", 3), "field \"Hpp\": unknown key"},
      {changed("bossName", "Dragon"), "field \"bossName\": 'Dragon' is not a boss"},
      {changed("expSeedType", "Green"), "field \"expSeedType\": 'Green' is not a seed colour"},
      {changed("prefab", ""), "field \"prefab\": must be a non-empty text"},
      {changed("BaseDamage", 1.5), "field \"BaseDamage\": must be a whole number"},
      {changed("expSeedCount", -1), "field \"expSeedCount\": must be a whole number of at least 0"},
      {changed("speedMove", 0), "field \"speedMove\": must be a number above 0, got 0"},
      {changed("offsetDamageY", "high"), "field \"offsetDamageY\": must be a number"},
      {changed("isHasEggReward", "yes"), "field \"isHasEggReward\": must be true or false"},
      {changed("index", 3), "field \"index\": is 3 but this is boss 2"},
      {without("index"), "boss 2 (baseBoss[1]), field \"index\": missing"},
      {TableWith(nlohmann::json::array({1, 2})), "boss 2 (baseBoss[1]): must be an object"},
      {R"({ "baseBoss": [] })", "\"baseBoss\" must be a non-empty list"},
      {R"({ "bosses": [] })", "unknown key \"bosses\""},
      {"[]", "must be an object with a \"baseBoss\" list"},
      {"{\n  \"baseBoss\": [\n    { \"index\": 1,, }\n  ]\n}", "line 3, column"},
  };
  for (const Case& c : cases) {
    BossData bosses;
    std::string error;
    // A good table is loaded first in every round, so there is something for the failed load to
    // keep.
    ASSERT_TRUE(bosses.LoadFromJson(kTwoBosses, "bosses.json", error)) << error;
    EXPECT_FALSE(bosses.LoadFromJson(c.json, "bosses.json", error)) << c.says;
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("bosses.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(bosses.Count(), 2) << "a failed load keeps the old table";
    // Count alone would not notice a replaced table, as most of the bad ones also list two bosses.
    // Their second boss is Plinket, so finding Gorvak shows that the old entries are still there.
    EXPECT_EQ(bosses.Find(2)->bossName, BossName::Gorvak);
  }
  // The same template unchanged loads, so each case fails for its own reason.
  BossData bosses;
  std::string error;
  EXPECT_TRUE(bosses.LoadFromJson(TableWith(GoodBoss(2)), "bosses.json", error)) << error;
}

TEST(BossDataTest, MissingFileIsReportedByName) {
  BossData bosses;
  std::string error;
  EXPECT_FALSE(bosses.LoadFromFile("/nonexistent/railguard/bosses.json", error));
  // The text is searched for anywhere in the message, so a folder may stand before the file name.
  EXPECT_NE(error.find("bosses.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
