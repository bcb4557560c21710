// The boss table loader: templates by number with the placeholder at 0, the
// defaults of the reward flags, and errors that name file, entry and field
// while the table keeps what it had.
#include "game/level/BossData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace game {
namespace {

// The shipped prefabs (each boss class's values), which the tables below name.
const nlohmann::json& ShippedPrefabs() {
  // Parsed once, on the first call, and kept for the run. That call comes from the initialiser of
  // kTwoBosses below, before any test starts, so an unreadable file or an absent "prefabs" key
  // throws there and not inside a test.
  static const nlohmann::json prefabs = [] {
    std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/bosses.json");
    return nlohmann::json::parse(in).at("prefabs");
  }();
  return prefabs;
}

// Takes the table by value, so the caller's JSON stays as it was, and replaces any "prefabs" it
// already had. The result is text because LoadFromJson parses text.
std::string WithPrefabs(nlohmann::json table) {
  table["prefabs"] = ShippedPrefabs();
  return table.dump();
}

// The two entries differ on purpose: the first leaves out both reward flags to show their
// defaults, the second turns off only the egg reward. The keys with a leading underscore must be
// let through, whereas a misspelt key such as "Hpp" is refused further down.
const std::string kTwoBosses = WithPrefabs(nlohmann::json::parse(R"({
  "_about": "notes are allowed",
  "baseBoss": [
    { "index": 1, "bossName": "BlueSpider", "prefab": "BlueSpiderBoss", "BaseDamage": 8, "Hp": 300,
      "speedMove": 2.5, "expSeedType": "Blue", "expSeedCount": 6, "offsetDamageY": 2 },
    { "index": 2, "_note": "the big one", "bossName": "Gorvak", "prefab": "GorvakBoss", "BaseDamage": 15,
      "Hp": 500, "speedMove": 2.0, "expSeedType": "Red", "expSeedCount": 12, "offsetDamageY": 3.5,
      "isHasEggReward": false, "isHasExpReward": true }
  ]
})"));

TEST(BossDataTest, LoadsTemplatesByNumberWithThePlaceholderAtZero) {
  BossData bosses;
  std::string error;
  ASSERT_TRUE(bosses.LoadFromJson(kTwoBosses, "bosses.json", error)) << error;
  // Two entries give three slots, since slot 0 holds the placeholder. A boss number therefore
  // indexes the vector directly, while Count() leaves the placeholder out and says 2.
  ASSERT_EQ(bosses.baseBoss.size(), 3u);
  EXPECT_EQ(bosses.Count(), 2);
  EXPECT_FALSE(bosses.Has(0));
  EXPECT_TRUE(bosses.Has(1));
  EXPECT_TRUE(bosses.Has(2));
  EXPECT_FALSE(bosses.Has(3));
  EXPECT_FALSE(bosses.Has(-1));
  EXPECT_EQ(bosses.Find(0), nullptr);
  EXPECT_TRUE(bosses.baseBoss[0].prefab.empty()) << "entry 0 builds nothing";

  const BossTemplate* blue = bosses.Find(1);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->bossName, BossName::BlueSpider);
  EXPECT_EQ(blue->prefab, "BlueSpiderBoss");
  EXPECT_EQ(blue->BaseDamage, 8);
  EXPECT_EQ(blue->Hp, 300);
  EXPECT_FLOAT_EQ(blue->speedMove, 2.5f);
  // Seed colours are stored as numbers: Blue is 0, Orange 1 and Red 2, so the second boss below
  // expects 2.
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

// Goes through the enum by its numbers 0 to 5, so the values must stay contiguous. The check that
// Gorvak is 5 ties the loop's upper end to a known name; a name added after it needs a higher
// bound here.
TEST(BossDataTest, BossNamesAndSeedColoursRoundTrip) {
  for (int i = 0; i <= 5; ++i) {
    const auto name = static_cast<BossName>(i);
    EXPECT_EQ(BossNameFromText(BossNameText(name)), name);
  }
  EXPECT_EQ(static_cast<int>(BossName::Gorvak), 5);
  EXPECT_EQ(BossNameFromText("Gorvak"), BossName::Gorvak);
  // Matching is case-sensitive, and an unknown text gives an empty optional, not some default
  // boss.
  EXPECT_FALSE(BossNameFromText("gorvak").has_value());
  EXPECT_EQ(ExpSeedTypeFromText("Orange"), 1);
  EXPECT_EQ(ExpSeedTypeText(2), "Red");
  EXPECT_FALSE(ExpSeedTypeFromText("Green").has_value());
}

// One good template, changed by each case.
nlohmann::json GoodBoss(int index) {
  // The index must equal the entry's place in the list counted from 1, or the loader refuses it.
  // Both names have to exist as well: "Plinket" as a boss name and "PlinketBoss" among the shipped
  // prefabs.
  return {{"index", index},          {"bossName", "Plinket"}, {"prefab", "PlinketBoss"},  {"BaseDamage", 16},
          {"Hp", 900},               {"speedMove", 2.4},      {"expSeedType", "Red"},     {"expSeedCount", 10},
          {"offsetDamageY", 3.0}};
}

// The boss under test goes second, behind a good one. Errors about it therefore read "boss 2
// (baseBoss[1])": the number counts from 1, the bracket from 0.
std::string TableWith(const nlohmann::json& boss) {
  return WithPrefabs(nlohmann::json{{"baseBoss", nlohmann::json::array({GoodBoss(1), boss})}});
}

TEST(BossDataTest, BadTemplatesNameFileEntryAndFieldAndKeepTheOldTable) {
  struct Case {
    std::string json;
    std::string says;
  };
  // Assigning through the key overwrites a field or adds a new one, so this one helper makes both
  // the bad values and the unknown key "Hpp".
  const auto changed = [](const char* key, nlohmann::json value) {
    nlohmann::json boss = GoodBoss(2);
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
    // A good table goes in first, so that the failing load has something to destroy.
    ASSERT_TRUE(bosses.LoadFromJson(kTwoBosses, "bosses.json", error)) << error;
    EXPECT_FALSE(bosses.LoadFromJson(c.json, "bosses.json", error)) << c.says;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("bosses.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(bosses.Count(), 2) << "a failed load keeps the old table";
    // The count alone would not notice a replaced table, because most bad tables also hold two
    // entries. Their boss 2 is a Plinket, so finding Gorvak here shows the old entry survived.
    EXPECT_EQ(bosses.Find(2)->bossName, BossName::Gorvak);
  }
  // The same template unchanged loads, so each case fails for its own reason.
  BossData bosses;
  std::string error;
  EXPECT_TRUE(bosses.LoadFromJson(TableWith(GoodBoss(2)), "bosses.json", error)) << error;
}

// The shipped prefabs with one field of one entry changed (or removed, for a null value).
std::string PrefabChanged(const std::string& prefab, const char* key, const nlohmann::json& value) {
  // TableWith returns text, so it is parsed again to reach the entries. A prefab name that matches
  // nothing leaves the table valid, and the case then fails because the load succeeds.
  nlohmann::json table = nlohmann::json::parse(TableWith(GoodBoss(2)));
  for (nlohmann::json& entry : table["prefabs"]) {
    if (entry["name"] == prefab) {
      // Null serves as the removal mark, so this helper cannot write a JSON null into a field.
      if (value.is_null()) {
        entry.erase(key);
      } else {
        entry[key] = value;
      }
    }
  }
  return table.dump();
}

TEST(BossDataTest, PrefabsCarryEachClassesValuesAndBadOnesAreNamed) {
  BossData bosses;
  std::string error;
  ASSERT_TRUE(bosses.LoadFromJson(kTwoBosses, "bosses.json", error)) << error;
  const BossPrefabValues* gorvak = bosses.FindPrefab("GorvakBoss");
  ASSERT_NE(gorvak, nullptr);
  EXPECT_EQ(gorvak->bossClass, BossClass::Gorvak);
  // Only the sign is checked, which leaves the shipped delay free to be tuned. The 0.6 below is
  // exact and has to follow the data file.
  EXPECT_GT(gorvak->delayTimeAttack80, 0.0f);
  const BossPrefabValues* red = bosses.FindPrefab("RedSpiderBoss");
  ASSERT_NE(red, nullptr);
  // The prefab's name and its class are separate things: "RedSpiderBoss" carries the class
  // Vorrlok, so FindPrefab must look up by name.
  EXPECT_EQ(red->bossClass, BossClass::Vorrlok);
  EXPECT_FLOAT_EQ(red->returnHpPercent, 0.6f);
  const BossPrefabValues* plinket = bosses.FindPrefab("PlinketBoss");
  ASSERT_NE(plinket, nullptr);
  EXPECT_EQ(plinket->bosssMiniOffset.size(), 2u);
  EXPECT_EQ(plinket->miniBossAssets.size(), 2u);

  struct Case {
    std::string json;
    std::string says;
  };
  // The allowed fields depend on the class: returnHpPercent is refused on GorvakBoss but read and
  // range-checked on RedSpiderBoss. "prefabs[4]" relies on GorvakBoss being fifth in the shipped
  // file, so reordering that file changes the first text. The two rows that change "name" test
  // references: one breaks the link from PlinketBoss to its mini boss, the other the link from a
  // baseBoss entry to its prefab.
  const Case cases[] = {
      {PrefabChanged("GorvakBoss", "delayTimeAttack80", -1), "prefabs[4] (GorvakBoss).delayTimeAttack80: must lie between 0"},
      {PrefabChanged("GorvakBoss", "delayTimeAttack80", nullptr), "(GorvakBoss).delayTimeAttack80: missing"},
      {PrefabChanged("GorvakBoss", "startX", nullptr), "(GorvakBoss).startX: missing"},
      {PrefabChanged("GorvakBoss", "returnHpPercent", 0.5), "(GorvakBoss).returnHpPercent: is not a field"},
      {PrefabChanged("RedSpiderBoss", "returnHpPercent", -0.1), "(RedSpiderBoss).returnHpPercent: must lie between"},
      {PrefabChanged("BlueSpiderBoss", "deathFxType", "Fog"), "(BlueSpiderBoss).deathFxType: 'Fog' is not a death smoke"},
      {PrefabChanged("BlueSpiderBoss", "class", "Dragon"), "(BlueSpiderBoss).class: 'Dragon' is not a boss class"},
      {PrefabChanged("PlinketBoss", "bosssMiniOffset", nlohmann::json::array({{0, 0}})), "must hold exactly two"},
      {PrefabChanged("PlinketBoss", "percentHpChild", 1.5), "(PlinketBoss).percentHpChild: must lie between 0 and 1"},
      {PrefabChanged("PlinketMiniBoss", "minMaxAttackContiniosTime", nlohmann::json::array({3, 1})),
       "(PlinketMiniBoss).minMaxAttackContiniosTime: must be [min, max]"},
      {PrefabChanged("PlinketMiniBoss", "name", "Mini"), "a PlinketBoss needs the prefab \"PlinketMiniBoss\""},
      {PrefabChanged("PlinketBoss", "name", "Other"), "field \"prefab\": no prefab \"PlinketBoss\""},
      {PrefabChanged("GorvakBoss", "sounds", nlohmann::json{{"hitTrainSound", "Boom"}}), "'Boom' is not a sound"},
  };
  for (const Case& c : cases) {
    // Starts empty, unlike the tables in the test above, so any prefab found after the failure
    // must have come from the refused text.
    BossData table;
    EXPECT_FALSE(table.LoadFromJson(c.json, "bosses.json", error)) << c.says;
    EXPECT_EQ(error.rfind("bosses.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(table.prefabs.empty()) << "nothing is half-loaded";
  }
}

TEST(BossDataTest, MissingFileIsReportedByName) {
  BossData bosses;
  std::string error;
  // The path does not exist, so the load has to return false with a message; the check looks for
  // the file name and reason anywhere in it, which allows a directory in front.
  EXPECT_FALSE(bosses.LoadFromFile("/nonexistent/railguard/bosses.json", error));
  EXPECT_NE(error.find("bosses.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
