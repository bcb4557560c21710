// Reads "abilityGift" (the cards one object each under "cards", left to
// right) and "changeGunStrip". Prices are whole coins from 0 up; a share of
// hit points lies in (0, 1]; sizes are at least one canvas unit.
#include "game/ui/AbilityGiftSceneValues.h"

#include "game/flow/SceneData.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// The messages in Size and Place spell out 4000 as text, so a change to this limit has to be made
// there too.
constexpr float kMaxCanvas = 4000.0f;
constexpr float kMaxFont = 300.0f;
constexpr int kMaxPrice = 1000000;

// Only x and y are checked; z passes through as read. A size of 460 by 0.5 is refused as a whole:
// the error is recorded and the fallback returned, so a caller never gets one new and one old
// side.
engine::Vector3 Size(JsonFields& f, const char* key, const engine::Vector3& fallback) {
  const engine::Vector3 v = f.Vector(key, fallback);
  if (v.x < 1.0f || v.y < 1.0f || v.x > kMaxCanvas || v.y > kMaxCanvas) {
    f.Error(key, "must be a size from 1 to 4000 canvas units");
    return fallback;
  }
  return v;
}

// Unlike a size, a place may be negative or zero, since it is an offset: x of -330 passes and
// -4001 does not.
engine::Vector3 Place(JsonFields& f, const char* key, const engine::Vector3& fallback) {
  const engine::Vector3 v = f.Vector(key, fallback);
  if (v.x < -kMaxCanvas || v.y < -kMaxCanvas || v.x > kMaxCanvas || v.y > kMaxCanvas) {
    f.Error(key, "must lie within ±4000 canvas units");
    return fallback;
  }
  return v;
}

engine::Color Colour(JsonFields& f, const char* key, const engine::Color& fallback) {
  if (!f.IsObject() || !f.Has(key)) {
    f.FloatList(key);  // reports the missing field
    return fallback;
  }
  const std::vector<float> list = f.FloatList(key);
  // Each bad list is reported once: [0, 0, 2] stops here at the 2 and never reaches the length
  // check.
  for (float v : list) {
    if (v < 0.0f || v > 1.0f) {
      f.Error(key, "must be [r, g, b, a] with each part from 0 to 1");
      return fallback;
    }
  }
  // This must stay ahead of the four indexed reads below. An empty list passes the loop untouched
  // and is caught here.
  if (list.size() != 4) {
    f.Error(key, "must be [r, g, b, a] with each part from 0 to 1");
    return fallback;
  }
  return {list[0], list[1], list[2], list[3]};
}

}  // namespace

void ReadAbilityGiftSceneValues(JsonFields& root, std::vector<std::string>& errors, AbilityGiftSceneValues& values) {
  // Read into a copy: a refused section leaves the values as they were.
  const std::size_t errorsBefore = errors.size();
  // The copy also supplies each fallback, so reading carries on after a bad field and one run can
  // report several mistakes.
  AbilityGiftSceneValues out = values;
  JsonFields s = root.Object("abilityGift");
  if (const nlohmann::json* cards = s.Array("cards")) {
    // The count must match exactly, because the cards fill fixed slots by position. With a wrong
    // count no card is read, but the rest of the section still is.
    if (cards->size() != out.cards.size()) {
      s.Error("cards", "must list exactly 2 cards (the boost, then the health gift), found " +
                           std::to_string(cards->size()));
    } else {
      for (std::size_t i = 0; i < out.cards.size(); ++i) {
        // The index goes into the path so that a message tells the cards apart, "[1]" being the
        // second.
        JsonFields card((*cards)[i], std::string(kSceneFileName), s.FieldPath("cards") + "[" + std::to_string(i) + "]",
                        errors);
        if (!card.IsObject()) {
          continue;
        }
        out.cards[i].price = card.Int("price", out.cards[i].price, 0, kMaxPrice);
        out.cards[i].position = Place(card, "position", out.cards[i].position);
        // This call takes no list of names, so it belongs after the card's last read; a new field
        // has to be read above it.
        card.RejectUnknown();
      }
    }
  }
  // A fraction, not a percentage: 0.7 stands for 70 percent. The lower bound of 0.01 keeps zero
  // out.
  out.minHpPercentShowHpBoost = s.Float("minHpPercentShowHpBoost", out.minHpPercentShowHpBoost, 0.01f, 1.0f);
  out.delayShowNextCheckpoint = s.Float("delayShowNextCheckpoint", out.delayShowNextCheckpoint, 0.0f, 10.0f);
  out.growFrom = s.Float("growFrom", out.growFrom, 0.0f, 1.0f);
  out.growDuration = s.Float("growDuration", out.growDuration, 0.0f, 5.0f);
  out.sortingOrder = s.Int("sortingOrder", out.sortingOrder, -1000, 1000);
  out.backdropColor = Colour(s, "backdropColor", out.backdropColor);
  out.panelSprite = s.Name("panelSprite", out.panelSprite);
  out.panelSize = Size(s, "panelSize", out.panelSize);
  out.title = s.String("title", out.title);
  out.titlePosition = Place(s, "titlePosition", out.titlePosition);
  out.titleFontSize = s.Float("titleFontSize", out.titleFontSize, 1.0f, kMaxFont);
  out.cardSprite = s.Name("cardSprite", out.cardSprite);
  out.cardSize = Size(s, "cardSize", out.cardSize);
  out.iconPosition = Place(s, "iconPosition", out.iconPosition);
  out.iconSize = Size(s, "iconSize", out.iconSize);
  out.namePosition = Place(s, "namePosition", out.namePosition);
  out.nameFontSize = s.Float("nameFontSize", out.nameFontSize, 1.0f, kMaxFont);
  out.buttonPosition = Place(s, "buttonPosition", out.buttonPosition);
  out.buttonSize = Size(s, "buttonSize", out.buttonSize);
  out.buttonSprite = s.Name("buttonSprite", out.buttonSprite);
  out.priceFontSize = s.Float("priceFontSize", out.priceFontSize, 1.0f, kMaxFont);
  out.adsIconSprite = s.Name("adsIconSprite", out.adsIconSprite);
  out.adsIconSize = Size(s, "adsIconSize", out.adsIconSize);
  out.nextButtonPosition = Place(s, "nextButtonPosition", out.nextButtonPosition);
  out.nextButtonSize = Size(s, "nextButtonSize", out.nextButtonSize);
  out.nextButtonSprite = s.Name("nextButtonSprite", out.nextButtonSprite);
  out.nextButtonText = s.Name("nextButtonText", out.nextButtonText);
  out.nextButtonFontSize = s.Float("nextButtonFontSize", out.nextButtonFontSize, 1.0f, kMaxFont);
  out.stripPosition = Place(s, "stripPosition", out.stripPosition);
  s.RejectUnknown();
  // The error count alone decides, so root has to report into this same vector. Messages from
  // earlier sections do no harm: 3 before and 3 after stores the copy, 3 before and 4 after drops
  // it.
  if (errors.size() == errorsBefore) {
    values = out;
  }
}

// Works on its own copy and its own starting count, so a refused gift section does not stop the
// strip's values from being taken, nor the other way round.
void ReadChangeGunStripSceneValues(JsonFields& root, std::vector<std::string>& errors, ChangeGunStripSceneValues& values) {
  const std::size_t errorsBefore = errors.size();
  ChangeGunStripSceneValues out = values;
  JsonFields s = root.Object("changeGunStrip");
  out.viewportSize = Size(s, "viewportSize", out.viewportSize);
  // The cell length is independent of viewportSize: both the height here and the viewport's y
  // default to 150, but changing one in the data does not move the other.
  out.height = s.Float("height", out.height, 1.0f, kMaxCanvas);
  out.iconSize = Size(s, "iconSize", out.iconSize);
  out.cellSprite = s.Name("cellSprite", out.cellSprite);
  out.lockSprite = s.Name("lockSprite", out.lockSprite);
  out.lockSize = Size(s, "lockSize", out.lockSize);
  out.frameSprite = s.Name("frameSprite", out.frameSprite);
  out.frameSize = Size(s, "frameSize", out.frameSize);
  // The minimum of 0.05 keeps the selection frame from being made fully transparent.
  out.frameAlpha = s.Float("frameAlpha", out.frameAlpha, 0.05f, 1.0f);
  out.abilityPopupPosition = Place(s, "abilityPopupPosition", out.abilityPopupPosition);
  out.abilityPopupWidth = s.Float("abilityPopupWidth", out.abilityPopupWidth, 1.0f, kMaxCanvas);
  s.RejectUnknown();
  if (errors.size() == errorsBefore) {
    values = out;
  }
}

}  // namespace game
