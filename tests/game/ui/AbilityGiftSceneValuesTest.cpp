// The "abilityGift" and "changeGunStrip" sections of scene.json: the shipped
// sections read, each mistake is named by file, path and field with nothing
// half-loaded, and check-data refuses a broken price with exit status 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ui/AbilityGiftSceneValues.h"
#include "game/util/JsonFields.h"
#include "support/CommandLineRun.h"
#include "support/JsonEdit.h"
#include "support/ScratchDir.h"

namespace {

// Shipped data is the starting point throughout, so the tests follow scene.json as it changes.
// ShippedSections cuts the parsed scene down to the two sections, and ReadFrom runs both section
// readers over a document with one shared error list. The mistake cases edit a fresh copy of those
// sections in memory. The last test instead breaks the whole scene on disk and goes through the
// command line.
nlohmann::json ShippedScene() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  return nlohmann::json::parse(in);
}

nlohmann::json ShippedSections() {
  const nlohmann::json scene = ShippedScene();
  // at() throws when a section is absent, so a missing one stops the test here instead of passing
  // on as null.
  return nlohmann::json{{"abilityGift", scene.at("abilityGift")}, {"changeGunStrip", scene.at("changeGunStrip")}};
}

struct Read {
  game::AbilityGiftSceneValues gift;
  game::ChangeGunStripSceneValues strip;
  std::vector<std::string> errors;
};

Read ReadFrom(const nlohmann::json& doc) {
  Read read;
  read.gift.delayShowNextCheckpoint = 9.0f;  // markers: a refused section leaves them as they were
  // The markers differ from the shipped 1.5 and 150, so a section that was read cannot be mistaken
  // for one left alone.
  read.strip.height = 1.0f;
  game::JsonFields root(doc, "scene.json", "", read.errors);
  game::ReadAbilityGiftSceneValues(root, read.errors, read.gift);
  game::ReadChangeGunStripSceneValues(root, read.errors, read.strip);
  return read;
}

TEST(AbilityGiftSceneValues, TheShippedSectionsRead) {
  const Read read = ReadFrom(ShippedSections());
  ASSERT_TRUE(read.errors.empty()) << testsupport::Joined(read.errors);
  EXPECT_EQ(read.gift.cards[0].price, 60);
  EXPECT_EQ(read.gift.cards[1].price, 40);
  EXPECT_FLOAT_EQ(read.gift.minHpPercentShowHpBoost, 0.7f);
  EXPECT_FLOAT_EQ(read.gift.delayShowNextCheckpoint, 1.5f);
  EXPECT_FLOAT_EQ(read.strip.height, 150.0f);
}

TEST(AbilityGiftSceneValues, MistakesAreNamedAndNothingIsHalfLoaded) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // A null value removes what the pointer names, so "/abilityGift/cards/1" leaves one card and
  // breaks the rule of exactly two.
  const Case cases[] = {
      {"/abilityGift", nullptr, "scene.json: abilityGift"},
      {"/abilityGift/cards/1", nullptr, "abilityGift.cards: must list exactly 2 cards"},
      {"/abilityGift/cards/0/price", -5, "abilityGift.cards[0].price"},
      {"/abilityGift/cards/1/price", "cheap", "abilityGift.cards[1].price"},
      {"/abilityGift/cards/0/colour", 1, "colour"},
      {"/abilityGift/minHpPercentShowHpBoost", 1.5, "abilityGift.minHpPercentShowHpBoost"},
      {"/abilityGift/delayShowNextCheckpoint", -1, "abilityGift.delayShowNextCheckpoint"},
      {"/abilityGift/cardSize", nlohmann::json::array({0, 10}), "abilityGift.cardSize"},
      {"/abilityGift/nextButtonText", "", "abilityGift.nextButtonText: must not be empty"},
      {"/abilityGift/backdropColor", nlohmann::json::array({0, 0, 0}), "abilityGift.backdropColor"},
      {"/changeGunStrip/height", 0, "changeGunStrip.height"},
      {"/changeGunStrip/frameSprite", "", "changeGunStrip.frameSprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // The sections are read anew for each case, so earlier edits do not pile up.
    nlohmann::json doc = ShippedSections();
    testsupport::ApplyJsonEdit(doc, c.pointer, c.value);
    const Read read = ReadFrom(doc);
    ASSERT_FALSE(read.errors.empty());
    EXPECT_NE(testsupport::Joined(read.errors).find(c.message), std::string::npos) << testsupport::Joined(read.errors);
    // rfind with position 0 matches only at the start, which makes this a prefix test. It picks
    // the section that holds the mistake, as only that one must keep its marker.
    const bool isGift = std::string(c.pointer).rfind("/abilityGift", 0) == 0;
    if (isGift) {
      EXPECT_FLOAT_EQ(read.gift.delayShowNextCheckpoint, 9.0f) << "a refused section must leave the old values";
    } else {
      EXPECT_FLOAT_EQ(read.strip.height, 1.0f) << "a refused section must leave the old values";
    }
  }
}

TEST(AbilityGiftSceneValues, CheckDataRefusesABrokenPriceNamingFileAndField) {
  testsupport::ScratchDir dir("railguard-giftdata");
  // The tables are copied before the write below, so the broken scene.json replaces the good copy
  // while the other tables stay as shipped.
  const std::filesystem::path data = dir.CopyTables(RAILGUARD_SOURCE_DATA_DIR, "data");
  nlohmann::json scene = ShippedScene();
  scene["abilityGift"]["cards"][1]["price"] = -1;
  dir.Write("data/scene.json", scene.dump(2));
  const testsupport::CommandLineResult r = testsupport::RunCli({"check-data", "--data", data.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("scene.json: abilityGift.cards[1].price"), std::string::npos) << r.err;
}

}  // namespace
