// The UI look table: its lookup rules, its load errors, that every UI sprite
// the shipped game draws has a look, and that every ability type has a badge
// with a symbol of its own in its group's colour.
#include "app/desktop/UiLooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilityType.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "app/desktop/ShippedLevelRig.h"
#include "support/ShippedGame.h"

namespace app {
namespace {

// The keys overlap on purpose: one name can fit an exact key and two prefixes at once, which is
// what the lookup rules have to settle. The reel entry has no star, so it stands for itself alone.
constexpr const char* kSmall = R"({
  "looks": {
    "Border*": { "form": "frame", "fill": "white" },
    "BorderBig*": { "form": "panel", "fill": "uiPanel" },
    "BorderBigGold": { "form": "button", "fill": "brass" },
    "reel": { "form": "slot", "fill": "uiSlot", "window": [0.1, 0.1, 0.8, 0.4] }
  }
})";

TEST(UiLooks, ExactNameBeatsPrefixAndTheLongestPrefixWins) {
  UiLooks looks;
  std::string error;
  ASSERT_TRUE(looks.LoadFromText(kSmall, "ui_looks.json", &error)) << error;
  struct Case {
    const char* name;
    UiForm form;
  };
  // BorderBigGold fits all three Border keys and takes the exact one. BorderBigRed fits both
  // prefixes and takes the longer, BorderBig*. BorderBullets shares only "BorderB" with that key,
  // so it falls back to Border*. Border itself shows that the star may stand for no characters at
  // all.
  for (const Case& c : {Case{"BorderBigGold", UiForm::Button}, Case{"BorderBigRed", UiForm::Panel},
                        Case{"BorderBullets", UiForm::Frame}, Case{"Border", UiForm::Frame},
                        Case{"reel", UiForm::Slot}}) {
    const UiLook* look = looks.Find(c.name);
    ASSERT_NE(look, nullptr) << c.name;
    EXPECT_EQ(look->form, c.form) << c.name;
  }
  // Borde is one letter short of the Border* prefix, and reel2 runs past a key without a star, so
  // neither may match.
  for (const char* unknown : {"Borde", "reel2", "", "popup_panel"}) EXPECT_EQ(looks.Find(unknown), nullptr) << unknown;
}

TEST(UiLooks, BadDataNamesFileLineAndFieldAndKeepsTheTableItHad) {
  struct Case {
    const char* text;
    const char* expected;  // every part must appear in the message
  };
  // The line breaks inside the raw strings matter, since the expected line numbers count them: the
  // mauve fill stands on the third line, after a valid entry. The window [0.5, 0.1, 0.6, 0.2]
  // holds left, top, width and height, so its right edge is 0.5 + 0.6 = 1.1, past the sprite's
  // edge at 1. The number 1e999 is well-formed JSON but too large for a double, so the parser
  // rejects it with a different kind of error from a syntax fault.
  const Case cases[] = {
      {R"({"looks": {
  "panel": {"form": "blob"}}})", "line 2, looks.panel.form: unknown form"},
      {R"({"looks": {"panel": {"fill": "white"}}})", "looks.panel.form: missing"},
      {R"({"looks": {
  "x": {"form": "panel"},
  "panel": {"form": "panel", "fill": "mauve"}}})", "line 3, looks.panel.fill: unknown colour \"mauve\""},
      {R"({"looks": {"panel": {"form": "panel", "colour": "white"}}})", "looks.panel.colour: unknown field"},
      {R"({"looks": {"panel": {"form": "panel", "radius": 0.9}}})", "looks.panel.radius: expected a number from 0"},
      {R"({"looks": {"reel": {"form": "slot"}}})", "looks.reel.window: missing"},
      {R"({"looks": {"reel": {"form": "slot", "window": [0.5, 0.1, 0.6, 0.2]}}})",
       "looks.reel.window: reaches outside"},
      {R"({"looks": {"reel": {"form": "slot", "window": [0.1, 0.1, 0.2]}}})", "looks.reel.window: expected"},
      {R"({"looks": {"panel": {"form": "panel", "window": [0, 0, 1, 1]}}})", "only a slot has a window"},
      {R"({"looks": {"AbilityHeal": {"form": "icon"}}})", "looks.AbilityHeal.symbol: missing"},
      {R"({"looks": {"AbilityHeal": {"form": "icon", "symbol": "Healing"}}})", "unknown ability symbol \"Healing\""},
      {R"({"looks": {"panel": {"form": "panel", "symbol": "Heal"}}})", "only an icon has a symbol"},
      {R"({"looks": {"*": {"form": "panel"}}})", "looks.*: a key names a sprite"},
      {R"({"look": {}})", "looks: missing"},
      {"{\"looks\": {\n\"a\": }", "line 2: not valid JSON"},
      {R"({"looks": {"a": {"form": "panel", "radius": 1e999}}})", "cannot be read as JSON"},  // a fuzzing find
  };
  // Each case gets a fresh table that first loads good data, so there is something to lose when
  // the bad text is refused, and no case depends on the one before.
  for (const Case& c : cases) {
    UiLooks looks;
    std::string error;
    ASSERT_TRUE(looks.LoadFromText(kSmall, "ui_looks.json", &error)) << error;
    EXPECT_FALSE(looks.LoadFromText(c.text, "ui_looks.json", &error)) << c.text;
    EXPECT_NE(error.find("ui_looks.json"), std::string::npos) << error;
    // The expected text is looked for as one unbroken piece, so changing the wording or the order
    // of a message in the loader means changing the table above too.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    // Nothing half-loaded: the table held before is untouched.
    ASSERT_NE(looks.Find("BorderBigGold"), nullptr) << c.text;
    EXPECT_EQ(looks.Find("BorderBigGold")->form, UiForm::Button);
  }
}

// Every sprite a UI image or an inline text icon of the shipped level scene
// can show has a look: the scene's images and texts (popup, joystick, claim
// button), the abilities' icons and group frames (set only once a reel rolls)
// and the HUD's counters.
TEST(UiLooks, EveryUiSpriteTheShippedGameDrawsHasALook) {
  UiLooks looks;
  std::string error;
  ASSERT_TRUE(looks.Load(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;

  // The rig has set up the level and run one frame before the walk below, so the names come from
  // the scene as the game builds it rather than from a list kept by hand.
  ShippedLevelRig rig;
  engine::Scene& scene = rig.scene;

  // Many images share a sprite; the set keeps each name once, so a missing look is reported once
  // and not for every image that uses it.
  std::set<std::string> names{"coin1", "egg"};  // the HUD's counters
  std::vector<engine::UiImage*> images;
  scene.FindObjectsOfType(images, true);
  for (const engine::UiImage* image : images) names.insert(image->Sprite());
  std::vector<engine::UiText*> texts;
  scene.FindObjectsOfType(texts, true);
  std::vector<engine::TextRun> runs;
  for (const engine::UiText* text : texts) {
    engine::RichText::Parse(text->Text(), runs);
    for (const engine::TextRun& run : runs) {
      // Only icon runs name a sprite; the other runs of a text are passed over.
      if (run.kind == engine::TextRunKind::Icon) names.insert(std::string(run.value));
    }
  }
  const game::AbilityCatalogue& catalogue = testsupport::ShippedGameData().abilities;
  for (const std::string& border : catalogue.abilityBorder.borderSprites) names.insert(border);
  for (const game::AbilityGen& gen : catalogue.abilityData.abilityGens) {
    for (const game::Ability& ability : gen.abilities) names.insert(ability.sprite);
  }
  names.erase("");  // plain colour images: backdrops, hit areas

  // A guard on the collecting itself: if the walk stopped finding images or icons, the loop below
  // would have little to check and would still pass. These names have to turn up first.
  for (const char* expected : {"popup_panel", "ability_reel_frame", "button_green", "joystick_bg", "icon_ads"}) {
    EXPECT_TRUE(names.count(expected)) << expected;
  }
  // EXPECT rather than ASSERT, so one run lists all the sprites without a look.
  for (const std::string& name : names) EXPECT_NE(looks.Find(name), nullptr) << "no UI look for \"" << name << "\"";
}

// Each ability's icon is a badge showing its own symbol, in the colour its
// group's name frame takes in the popup.
TEST(UiLooks, EveryAbilityHasItsOwnSymbolInItsGroupColour) {
  // Going from name to symbol and back catches a type without a symbol as well as two names
  // leading to the same one.
  for (const auto& [type, name] : game::kAbilityTypeNames) {
    const auto symbol = AbilitySymbolFromName(name);
    ASSERT_TRUE(symbol.has_value()) << name;
    EXPECT_EQ(AbilitySymbolName(*symbol), name);
  }

  UiLooks looks;
  std::string error;
  ASSERT_TRUE(looks.Load(RAILGUARD_SOURCE_DATA_DIR, &error)) << error;
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  std::stringstream text;
  text << in.rdbuf();
  // If the file cannot be opened the text is empty and parse throws. A missing section comes out
  // as null instead, and the at() call below throws on it, so either way the test fails rather
  // than comparing nothing.
  const nlohmann::json groupColors = nlohmann::json::parse(text.str())["abilityPopup"]["groupColors"];

  std::set<AbilitySymbol> symbols;
  for (const game::AbilityGen& gen : testsupport::ShippedGameData().abilities.abilityData.abilityGens) {
    const nlohmann::json& groupColor = groupColors.at(gen.name);
    for (const game::Ability& ability : gen.abilities) {
      const UiLook* look = looks.Find(ability.sprite);
      // The look and its symbol are dereferenced further down, so both checks must end the test on
      // failure; the form check between them can let it go on.
      ASSERT_NE(look, nullptr) << ability.sprite;
      EXPECT_EQ(look->form, UiForm::Icon) << ability.sprite;
      ASSERT_TRUE(look->symbol.has_value()) << ability.sprite;
      EXPECT_EQ(AbilitySymbolName(*look->symbol), game::AbilityTypeName(ability.abilityType)) << ability.sprite;
      symbols.insert(*look->symbol);
      const Uint8 channels[3] = {look->fill.r, look->fill.g, look->fill.b};
      for (int c = 0; c < 3; ++c) {
        // The scene file holds channels as fractions of 1 and the look holds bytes, hence the
        // factor 255. The tolerance leaves room for rounding and small differences between the
        // two: a fraction of 0.5 gives 127.5, so bytes from 125 to 130 pass. Alpha is not
        // compared.
        EXPECT_NEAR(channels[c], groupColor[c].get<double>() * 255.0, 3.0) << ability.sprite << " channel " << c;
      }
    }
  }
  // Each symbol was matched to its ability's type above, so a smaller set means that some type has
  // no ability in the shipped groups. Several abilities of one type count once and do no harm.
  EXPECT_EQ(symbols.size(), game::kAbilityTypeNames.size());
}

}  // namespace
}  // namespace app
