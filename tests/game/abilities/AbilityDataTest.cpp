// Loading data/abilities.json: the shipped file, and one broken field at a
// time, each refused whole with a message naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/abilities/AbilityData.h"
#include "support/JsonEdit.h"

namespace {

using game::AbilityCatalogue;
using game::AbilityGenType;
using game::AbilityType;

// Points at the data directory of the source tree, given by the build, so the tests read the file
// designers edit.
const std::string kShippedPath = std::string(RAILGUARD_SOURCE_DATA_DIR) + "/abilities.json";

// Parses the file afresh on each call, so an edit made for one case cannot reach the next. If the
// file cannot be read, parse throws and the test fails there.
nlohmann::json ShippedDocument() {
  std::ifstream in(kShippedPath);
  return nlohmann::json::parse(in);
}

TEST(AbilityData, TheShippedCatalogueLoadsWithEveryGroupInOrder) {
  AbilityCatalogue catalogue;
  std::string error;
  ASSERT_TRUE(catalogue.LoadFromFile(kShippedPath, error)) << error;
  // Rules the data keeps, whatever a designer edits: every group is there, in
  // order, with a border and an ability to offer; every ability has an icon
  // of its own; the summary line counts what was loaded.
  const auto& gens = catalogue.abilityData.abilityGens;
  // Has to stop the test on failure, because gens[0] is used further down without another check.
  ASSERT_EQ(gens.size(), static_cast<std::size_t>(game::kAbilityGenCount));
  std::size_t abilityCount = 0;
  // Collected across the groups, not per group, so an icon shared by abilities of two different
  // groups is found too.
  std::set<std::string> sprites;
  for (std::size_t i = 0; i < gens.size(); ++i) {
    SCOPED_TRACE(std::string(game::AbilityGenTypeName(gens[i].abilityGenType)));
    // In order means that a group's position in the list equals its enum value.
    EXPECT_EQ(static_cast<std::size_t>(gens[i].abilityGenType), i);
    // The rolls never draw the Elementals group (AbilitesSystem skips it); every other group can come up.
    if (gens[i].abilityGenType != AbilityGenType::Elementals) {
      EXPECT_FALSE(gens[i].abilities.empty()) << "a group the rolls draw needs an ability to offer";
    }
    EXPECT_FALSE(catalogue.abilityBorder.For(gens[i].abilityGenType).empty());
    for (const auto& a : gens[i].abilities) {
      EXPECT_EQ(a.abilityGenType, gens[i].abilityGenType) << a.name << " takes its group from where it is listed";
      EXPECT_FALSE(a.sprite.empty()) << a.name;
      // insert().second is false when the sprite is already in the set, so the ability reported is
      // the later of the two that share it.
      EXPECT_TRUE(sprites.insert(a.sprite).second) << a.name << " shares its icon " << a.sprite;
    }
    abilityCount += gens[i].abilities.size();
  }
  // The expected line is built from what was just counted, so adding an ability to the data needs
  // no change in this test.
  EXPECT_EQ(catalogue.Describe(), "abilities.json: " + std::to_string(abilityCount) + " abilities in " +
                                      std::to_string(gens.size()) + " groups");
  for (const auto& a : gens[0].abilities) {
    if (a.abilityType == AbilityType::Multishot) {
      // Each time Multishot is taken it moves on to the next entry, so a maxSelect of 3 needs at
      // least three. Extra entries are allowed.
      EXPECT_GE(catalogue.abilityData.multishot.shootAndDamagelevels.size(), static_cast<std::size_t>(a.maxSelect))
          << "every level of Multishot that can be taken has its shots and damage";
    }
  }
  EXPECT_FALSE(catalogue.defaultGens.empty());
}

// One edit to the shipped document and the message it must lead to. The name becomes part of the
// test's name, so it has to be unique and hold only letters, digits and underscores.
struct BrokenCase {
  std::string name;
  // A JSON pointer into the shipped document, with array positions counted from 0. The cases rely
  // on where things stand in the file, so moving a group or an ability there means adjusting them.
  std::string pointer;
  nlohmann::json value;  // null removes the member or entry
  // The start of the message after the file name. It may stop early, as the test searches for it
  // inside the full error text.
  std::string message;
};

class AbilityDataBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AbilityDataBroken, IsRefusedWholeWithAMessageNamingTheField) {
  nlohmann::json doc = ShippedDocument();
  testsupport::ApplyJsonEdit(doc, GetParam().pointer, GetParam().value);
  AbilityCatalogue catalogue;
  std::string error;
  // A good load comes first, so that there is a catalogue to lose. Without it the last check could
  // not tell a kept catalogue from an empty one.
  ASSERT_TRUE(catalogue.LoadFromFile(kShippedPath, error)) << error;
  EXPECT_FALSE(catalogue.LoadFromJson(doc.dump(), "abilities.json", error));
  // A search rather than an exact match, since one edit may upset more than one rule and the error
  // may then say more than this.
  EXPECT_NE(error.find("abilities.json: " + GetParam().message), std::string::npos) << error;
  // Unlike the test of the shipped file, this has the counts written out. Adding an ability to
  // abilities.json means changing the 11 here.
  EXPECT_EQ(catalogue.Describe(), "abilities.json: 11 abilities in 5 groups") << "the loaded catalogue is kept";
}

// The numbers in the messages follow from the edits. Removing entry 2 of Multishot's three levels
// leaves "holds 2 entries", and a one-element array for DouBullet gives "holds 1 entries". A
// period cut of 1.0 lies just outside [-1, 0.9]. In AbilityTwice, Heal is put into group 1 while
// group 2 still lists it, and the message points at the later listing,
// abilityGens[2].abilities[1], and names the earlier one. HealMissing is the opposite: an ability
// listed nowhere is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Fields, AbilityDataBroken,
    ::testing::Values(
        BrokenCase{"GroupMissing", "/abilityGens/3", nullptr, "abilityGens: must list 5 groups"},
        BrokenCase{"GroupOutOfOrder", "/abilityGens/0/abilityGenType", "Boosts",
                   "abilityGens[0].abilityGenType: is Boosts"},
        BrokenCase{"UnknownAbility", "/abilityGens/0/abilities/0/abilityType", "Multi",
                   "abilityGens[0].abilities[0].abilityType: must name an ability"},
        BrokenCase{"EmptySprite", "/abilityGens/1/abilities/0/sprite", "", "abilityGens[1].abilities[0].sprite"},
        BrokenCase{"MisspeltField", "/abilityGens/0/abilities/0/maxselect", 2,
                   "abilityGens[0].abilities[0].maxselect: is not a field"},
        BrokenCase{"MultishotWithoutMaximum", "/abilityGens/0/abilities/0/maxSelect", 0,
                   "abilityGens[0].abilities[0].maxSelect: Multishot has one entry per level"},
        BrokenCase{"MultishotListTooShort", "/multishot/shootAndDamagelevels/2", nullptr,
                   "multishot.shootAndDamagelevels: holds 2 entries"},
        BrokenCase{"DouBulletListTooShort", "/douBullet/baseDamagePercentLevels", nlohmann::json::array({0.1}),
                   "douBullet.baseDamagePercentLevels: holds 1 entries"},
        BrokenCase{"HealMissing", "/abilityGens/2/abilities/1", nullptr, "abilityGens: Heal is in no group"},
        BrokenCase{"AbilityTwice", "/abilityGens/1/abilities/3",
                   {{"abilityType", "Heal"}, {"name", "Heal"}, {"sprite", "AbilityHeal"}, {"maxSelect", 0},
                    {"isUnlockByProcess", false}, {"conflictAbilities", nlohmann::json::array()}},
                   "abilityGens[2].abilities[1].abilityType: Heal is already abilityGens[1].abilities[3]"},
        BrokenCase{"SelfConflict", "/abilityGens/1/abilities/0/conflictAbilities", nlohmann::json::array({"AttackBoost"}),
                   "abilityGens[1].abilities[0].conflictAbilities[0]: an ability cannot conflict with itself"},
        BrokenCase{"EffectListIncomplete", "/effectImmediateAbilities/7", nullptr,
                   "effectImmediateAbilities: must list exactly"},
        BrokenCase{"EffectListWrongKind", "/effectOnEnemyDeathAbilities", nlohmann::json::array({"Heal"}),
                   "effectOnEnemyDeathAbilities: must list exactly"},
        BrokenCase{"PeriodCutTooLarge", "/attackSpeedBoost/shootDurrationPercent", 1.0,
                   "attackSpeedBoost.shootDurrationPercent: must lie in [-1, 0.9]"},
        BrokenCase{"HealNotANumber", "/heal/restoreHpPercent", "lots", "heal.restoreHpPercent: must be a number"},
        BrokenCase{"NoBounces", "/bouncingBullet/bouncingCount", 0, "bouncingBullet.bouncingCount: must lie between"},
        BrokenCase{"RecordMissing", "/deathBomb", nullptr, "deathBomb: missing"},
        BrokenCase{"BorderMissing", "/abilityBorder/borderSprites/4", nullptr,
                   "abilityBorder.borderSprites: must list 5 sprites"},
        BrokenCase{"UnknownGroupInPool", "/defaultGens/0", "Fire", "defaultGens[0]: must name a group"}),
    [](const auto& info) { return info.param.name; });

TEST(AbilityData, TextThatIsNoJsonAndAMissingFileAreNamed) {
  AbilityCatalogue catalogue;
  std::string error;
  // The stray comma stands on the second line of the text, so the message has to contain a 2 for
  // its line number.
  EXPECT_FALSE(catalogue.LoadFromJson("{\n  \"abilityGens\": [,\n}", "abilities.json", error));
  EXPECT_NE(error.find("abilities.json"), std::string::npos) << error;
  EXPECT_NE(error.find('2'), std::string::npos) << "the line: " << error;
  // The same file name must appear when the file cannot be opened, so both kinds of failure tell
  // the user which file to look at.
  EXPECT_FALSE(catalogue.LoadFromFile("/nonexistent/abilities.json", error));
  EXPECT_NE(error.find("abilities.json"), std::string::npos) << error;
}

}  // namespace
