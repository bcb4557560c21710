// The "abilityFx" section of scene.json: slots by name, empty slots, and each
// kind of mistake named by file, path and field, with nothing half-loaded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "game/abilities/AbilityFxSceneValues.h"
#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"
#include "support/JsonEdit.h"

namespace {

// A section with no mistakes, which the tests parse afresh and then edit. Its values differ from
// field to field, so a value read into the wrong place shows up. Two groups are left out of
// chooseAbility.effects to check that their slots stay empty, and "_note" must pass although other
// unknown names are refused.
const char* kGood = R"({
  "abilityFx": {
    "_note": "notes are allowed",
    "effects": {
      "DeathBomb": {"duration": 0.8, "amount": 7, "startSizeCollider": 0.1, "endSizeCollider": 2.0,
                    "scaleDuration": 0.4, "percentDamage": 0.75}
    },
    "grenadeImpact": {"carrier": "Bazooka", "startSizeCollider": 0.3, "endSizeCollider": 1.2, "scaleDuration": 0.2,
                      "percentDamage": 2},
    "chooseAbility": {"copiesMadeInAdvance": 4, "effects": {"Bullets": 0.5, "Healths": 1.5, "Explosive": 2}}
  }
})";

// What one reading gave. The values are worth checking only when errors is empty, which is why the
// tests assert that first.
struct Read {
  game::AbilityFxSceneValues values;
  std::vector<std::string> errors;
};

// Reads just the abilityFx section, without the rest of a scene file. The field reader and the
// section reader are given the same error list, so problems found by either end up together. The
// path starts empty, which makes messages begin with "abilityFx".
Read ReadFrom(const nlohmann::json& doc) {
  Read read;
  game::JsonFields root(doc, "scene.json", "", read.errors);
  game::ReadAbilityFxSceneValues(root, read.errors, read.values);
  return read;
}

TEST(AbilityFxSceneValues, ReadsSlotsByNameAndLeavesUnlistedOnesEmpty) {
  const Read read = ReadFrom(nlohmann::json::parse(kGood));
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  // The slots are indexed by the enum's value, although the file lists them by name.
  const auto& bomb = read.values.effects[static_cast<std::size_t>(game::AbilityFxType::DeathBomb)];
  // Has to stop the test on failure, because reading through an empty optional is undefined.
  ASSERT_TRUE(bomb.has_value());
  EXPECT_FLOAT_EQ(bomb->duration, 0.8f);
  EXPECT_EQ(bomb->amount, 7);
  EXPECT_FLOAT_EQ(bomb->explosion.startSizeCollider, 0.1f);
  EXPECT_FLOAT_EQ(bomb->explosion.endSizeCollider, 2.0f);
  EXPECT_FLOAT_EQ(bomb->explosion.scaleDuration, 0.4f);
  EXPECT_FLOAT_EQ(bomb->explosion.percentDamage, 0.75f);

  const game::GrenadeImpactSceneValues& grenade = read.values.grenadeImpact;
  // The carrier is optional, and an empty one compares unequal to any weapon, so this also checks
  // that it was set.
  EXPECT_EQ(grenade.carrier, game::ImpostorGunType::Bazooka);
  EXPECT_FLOAT_EQ(grenade.explosion.endSizeCollider, 1.2f);
  EXPECT_FLOAT_EQ(grenade.explosion.percentDamage, 2.0f);

  const game::ChooseAbilityFxSceneValues& choose = read.values.chooseAbility;
  EXPECT_EQ(choose.copiesMadeInAdvance, 4);
  // Slots follow the order of the ability groups: Bullets is 0, Boosts 1, Healths 2 and Explosive
  // 4. Exact comparison works here because 0.5, 1.5 and 2 have exact float values.
  EXPECT_EQ(choose.effects[0], 0.5f);
  EXPECT_FALSE(choose.effects[1].has_value());  // Boosts left out
  EXPECT_EQ(choose.effects[2], 1.5f);
  EXPECT_FALSE(choose.effects[3].has_value());
  EXPECT_EQ(choose.effects[4], 2.0f);
}

TEST(AbilityFxSceneValues, AnEmptyCarrierMeansGrenadesDoNotExplodeAndAnEmptyEffectListShowsNothing) {
  nlohmann::json doc = nlohmann::json::parse(kGood);
  testsupport::ApplyJsonEdit(doc, "/abilityFx/grenadeImpact/carrier", "");
  // The list is emptied, not removed. An object without entries is valid and leaves the slots
  // empty, while a missing "effects" is an error, as the table of problems below shows.
  testsupport::ApplyJsonEdit(doc, "/abilityFx/effects", nlohmann::json::object());
  const Read read = ReadFrom(doc);
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  // No carrier has to stay distinct from any weapon, so the field holds no value instead of
  // falling back to a default one.
  EXPECT_FALSE(read.values.grenadeImpact.carrier.has_value());
  for (const auto& slot : read.values.effects) {
    EXPECT_FALSE(slot.has_value());
  }
}

TEST(AbilityFxSceneValues, ProblemsNameTheField) {
  struct Case {
    const char* pointer;
    nlohmann::json value;  // null removes the member
    // The part of the message that has to appear. Some entries include the file name, others begin
    // at the field's path.
    const char* mentions;
  };
  // Each entry makes one change to the good section. The endSizeCollider of 0.05 is a fine number
  // by itself and is refused only because startSizeCollider is 0.1. A duration or scaleDuration of
  // 0 is out of range, and 1.5 copies is not a whole number. "DeathBum" and "Health" are near
  // misses of real names, which must be reported and not quietly skipped.
  const Case cases[] = {
      {"/abilityFx", nullptr, "scene.json: abilityFx: missing"},
      {"/abilityFx/effects", nullptr, "scene.json: abilityFx.effects: missing"},
      {"/abilityFx/effects/DeathBum", nlohmann::json::object(), "abilityFx.effects.DeathBum: is not a field"},
      {"/abilityFx/effects/DeathBomb/amount", nullptr, "abilityFx.effects.DeathBomb.amount: missing"},
      {"/abilityFx/effects/DeathBomb/amount", -1, "abilityFx.effects.DeathBomb.amount: must lie between"},
      {"/abilityFx/effects/DeathBomb/duration", 0, "abilityFx.effects.DeathBomb.duration: must lie between"},
      {"/abilityFx/effects/DeathBomb/percentDamage", "half", "abilityFx.effects.DeathBomb.percentDamage: must be a number"},
      {"/abilityFx/effects/DeathBomb/scaleDuration", 0, "abilityFx.effects.DeathBomb.scaleDuration: must lie between"},
      {"/abilityFx/effects/DeathBomb/endSizeCollider", 0.05,
       "abilityFx.effects.DeathBomb.endSizeCollider: must not be below startSizeCollider"},
      {"/abilityFx/effects/DeathBomb/radius", 1, "abilityFx.effects.DeathBomb.radius: is not a field"},
      {"/abilityFx/grenadeImpact/carrier", "Grenade", "abilityFx.grenadeImpact.carrier: must name a crew weapon"},
      {"/abilityFx/grenadeImpact/carrier", nullptr, "abilityFx.grenadeImpact.carrier: missing"},
      {"/abilityFx/grenadeImpact/startSizeCollider", -1, "abilityFx.grenadeImpact.startSizeCollider: must lie between"},
      {"/abilityFx/chooseAbility/effects/Health", 1, "abilityFx.chooseAbility.effects.Health: is not a field"},
      {"/abilityFx/chooseAbility/copiesMadeInAdvance", 1.5, "abilityFx.chooseAbility.copiesMadeInAdvance"},
      {"/abilityFx/chooseAbility", nullptr, "abilityFx.chooseAbility: missing"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so edits do not pile up and the message can only come from this
    // one.
    nlohmann::json doc = nlohmann::json::parse(kGood);
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const Read read = ReadFrom(doc);
    const std::string all = testsupport::Joined(read.errors);
    // Searches the joined list, so further messages caused by the same edit do no harm. The
    // pointer and the full list are printed to show which case failed.
    EXPECT_NE(all.find(c.mentions), std::string::npos) << c.pointer << "\n" << all;
  }
}

// Goes through the whole scene loader with the shipped file, so the kept values are checked where
// the game would load them and not just in the section's reader.
TEST(AbilityFxSceneValues, ABrokenSectionLeavesTheSceneOnItsOldValues) {
  std::string text;
  std::string error;
  ASSERT_TRUE(engine::ReadDataFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json", text, error)) << error;
  nlohmann::json doc = nlohmann::json::parse(text);
  // A changed value placed beside the broken carrier. If the loader stored fields as it read them,
  // this 3.0 could turn up in the scene although the load failed.
  testsupport::ApplyJsonEdit(doc, "/abilityFx/effects/DeathBomb/percentDamage", 3.0);
  testsupport::ApplyJsonEdit(doc, "/abilityFx/grenadeImpact/carrier", "Sling");
  game::SceneData data;
  // Marks set by hand, 9 and 0.9, that differ from what the edited document holds, so an
  // overwritten value can be told from a kept one. The next line needs a newly made SceneData to
  // have its first effect slot filled.
  data.abilityFx.grenadeImpact.explosion.percentDamage = 9.0f;
  data.abilityFx.effects[0]->explosion.percentDamage = 0.9f;
  EXPECT_FALSE(data.LoadFromJson(doc.dump(), "scene.json", error));
  EXPECT_NE(error.find("abilityFx.grenadeImpact.carrier"), std::string::npos) << error;
  // Both marks must survive: one in the same record as the bad carrier, the other in a separate
  // part of the section.
  EXPECT_FLOAT_EQ(data.abilityFx.grenadeImpact.explosion.percentDamage, 9.0f);
  EXPECT_FLOAT_EQ(data.abilityFx.effects[0]->explosion.percentDamage, 0.9f);
}

}  // namespace
