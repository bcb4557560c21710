// The "abilityPopup" section of scene.json: the shipped section reads, each
// kind of mistake is named by file, path and field with nothing
// half-loaded, and reel set-ups that would not settle on the rolled ability
// or would not stop left to right are refused at load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "game/flow/SceneData.h"
#include "game/ui/AbilityPopupSceneValues.h"
#include "game/util/JsonFields.h"
#include "support/JsonEdit.h"
#include "support/SceneSection.h"

namespace {

nlohmann::json ShippedSection() { return testsupport::ShippedSceneSection("abilityPopup"); }

struct Read {
  game::AbilityPopupSceneValues values;
  std::vector<std::string> errors;
};

Read ReadFrom(const nlohmann::json& doc) {
  Read read;
  read.values.height = 1.0f;  // a marker: a refused section leaves it as it was
  game::JsonFields root(doc, "scene.json", "", read.errors);
  game::ReadAbilityPopupSceneValues(root, read.errors, read.values);
  return read;
}

TEST(AbilityPopupSceneValues, TheShippedSectionReadsAndEveryReelSettlesOnItsLastCell) {
  const Read read = ReadFrom(ShippedSection());
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  const game::AbilityPopupSceneValues& v = read.values;
  EXPECT_FLOAT_EQ(v.height, 150.0f);
  EXPECT_EQ(v.claimAllText, "<sprite name=icon_ads> Claim All");
  for (const int count : {2, 3, 11, 40}) {
    EXPECT_EQ(v.SnappedIndex(count), count - 1) << count << " cells";
    EXPECT_LT(v.SpinSeconds(0, count), v.SpinSeconds(1, count));
    EXPECT_LT(v.SpinSeconds(1, count), v.SpinSeconds(2, count));
  }
}

TEST(AbilityPopupSceneValues, MistakesAreNamedAndNothingIsHalfLoaded) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  const Case cases[] = {
      {"/abilityPopup", nullptr, "scene.json: abilityPopup"},
      {"/abilityPopup/height", "tall", "abilityPopup.height"},
      {"/abilityPopup/windowHeight", 0, "abilityPopup.windowHeight"},
      {"/abilityPopup/panelSprite", "", "abilityPopup.panelSprite: must not be empty"},
      {"/abilityPopup/backdropColor", nlohmann::json::array({0, 0, 0}), "abilityPopup.backdropColor"},
      {"/abilityPopup/groupColors/Boosts", nlohmann::json::array({1.5, 0, 0, 1}), "abilityPopup.groupColors.Boosts"},
      {"/abilityPopup/groupColors/Elementals", nullptr, "abilityPopup.groupColors.Elementals"},
      {"/abilityPopup/groupColors/Fire", nlohmann::json::array({1, 0, 0, 1}), "Fire"},
      {"/abilityPopup/reels/1", nullptr, "abilityPopup.reels: must list exactly 3 reels"},
      {"/abilityPopup/reels/2/loopCount", 0, "abilityPopup.reels[2].loopCount"},
      {"/abilityPopup/reels/0/speed", 10, "speed"},
      {"/abilityPopup/claimAllSize", nlohmann::json::array({0, 100}), "abilityPopup.claimAllSize"},
      {"/abilityPopup/spinSound", "roll", "spinSound"},
      // Half a cell short of the last entry, and a little more: the settle would pick the one before.
      {"/abilityPopup/offsetPosition", -125.0, "abilityPopup.offsetPosition"},
      // The middle reel would stop after the last one, which opens the choice.
      {"/abilityPopup/reels/1/loopCount", 6, "abilityPopup.reels[2]"},
      {"/abilityPopup/reels/2/speedSpin", 100.0, "the last reel would spin longer than 10 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    nlohmann::json doc = ShippedSection();
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const Read read = ReadFrom(doc);
    ASSERT_FALSE(read.errors.empty());
    EXPECT_NE(testsupport::Joined(read.errors).find(c.message), std::string::npos) << testsupport::Joined(read.errors);
    EXPECT_FLOAT_EQ(read.values.height, 1.0f) << "a refused section must leave the old values";
  }
}

TEST(AbilityPopupSceneValues, SpinEndsClampAtTheListsEndAndTheSettleFollowsTheNearerCell) {
  game::AbilityPopupSceneValues v;  // 150-unit cells, a 200-unit window, 25 of padding, centred snap
  // Past the end of the list the spin stops at the end, where the last cell is centred.
  v.offsetPosition = 500.0f;
  EXPECT_FLOAT_EQ(v.SpinEnd(11), 1500.0f);
  EXPECT_EQ(v.SnappedIndex(11), 10);
  // 74 short of centring the last cell: still nearer to it; 76 short: nearer to the one before.
  v.offsetPosition = -25.0f - 74.0f;
  EXPECT_EQ(v.SnappedIndex(11), 10);
  v.offsetPosition = -25.0f - 76.0f;
  EXPECT_EQ(v.SnappedIndex(11), 9);
}

}  // namespace
