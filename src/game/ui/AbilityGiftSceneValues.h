// The station gift popup's values and the in-level gun strip's, as the scene
// sets them (data/scene.json, sections "abilityGift" and "changeGunStrip"):
// the two cards' prices, the health card's hit-point threshold, the delay of
// the next-checkpoint button, the cards' growth, and the layout of both on
// the 1920x1080 canvas. The strip's layout is shared by the two popups that
// show it; each popup names where its strip sits.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class JsonFields;

struct ChangeGunStripSceneValues {
  engine::Vector3 viewportSize{900.0f, 150.0f, 0.0f};
  float height = 150.0f;  // one cell along the strip
  engine::Vector3 iconSize{120.0f, 120.0f, 0.0f};
  std::string cellSprite = "gun_cell";
  std::string lockSprite = "icon_lock";
  engine::Vector3 lockSize{60.0f, 60.0f, 0.0f};
  std::string frameSprite = "gun_select_frame";
  engine::Vector3 frameSize{144.0f, 144.0f, 0.0f};
  float frameAlpha = 0.45f;  // the frame lies over the icon
  // Where the ability popup shows its strip (relative to its panel's centre).
  engine::Vector3 abilityPopupPosition{-510.0f, -385.0f, 0.0f};
  float abilityPopupWidth = 500.0f;
};

struct AbilityGiftCardSceneValues {
  int price = 50;  // coins
  engine::Vector3 position{};
};

struct AbilityGiftSceneValues {
  std::array<AbilityGiftCardSceneValues, 2> cards{{{60, {-330.0f, 90.0f, 0.0f}}, {40, {330.0f, 90.0f, 0.0f}}}};
  float minHpPercentShowHpBoost = 0.7f;
  float delayShowNextCheckpoint = 1.5f;
  float growFrom = 0.2f;
  float growDuration = 0.5f;

  int sortingOrder = 20;
  engine::Color backdropColor{0.0f, 0.0f, 0.0f, 0.72f};
  std::string panelSprite = "popup_panel";
  engine::Vector3 panelSize{1560.0f, 940.0f, 0.0f};
  std::string title = "Checkpoint gifts";
  engine::Vector3 titlePosition{0.0f, 390.0f, 0.0f};
  float titleFontSize = 60.0f;
  std::string cardSprite = "gift_card";
  engine::Vector3 cardSize{460.0f, 520.0f, 0.0f};
  engine::Vector3 iconPosition{0.0f, 90.0f, 0.0f};
  engine::Vector3 iconSize{170.0f, 170.0f, 0.0f};
  engine::Vector3 namePosition{0.0f, -60.0f, 0.0f};
  float nameFontSize = 38.0f;
  engine::Vector3 buttonPosition{0.0f, -180.0f, 0.0f};
  engine::Vector3 buttonSize{300.0f, 100.0f, 0.0f};
  std::string buttonSprite = "button_green";
  float priceFontSize = 40.0f;
  std::string adsIconSprite = "icon_ads";
  engine::Vector3 adsIconSize{72.0f, 72.0f, 0.0f};
  engine::Vector3 nextButtonPosition{0.0f, -395.0f, 0.0f};
  engine::Vector3 nextButtonSize{420.0f, 100.0f, 0.0f};
  std::string nextButtonSprite = "button_blue";
  std::string nextButtonText = "Next checkpoint";
  float nextButtonFontSize = 40.0f;
  engine::Vector3 stripPosition{0.0f, -250.0f, 0.0f};
};

// Read the sections (required; strict: every field named, messages in
// `errors`; on any problem the values are left as they were).
void ReadAbilityGiftSceneValues(JsonFields& root, std::vector<std::string>& errors, AbilityGiftSceneValues& values);
void ReadChangeGunStripSceneValues(JsonFields& root, std::vector<std::string>& errors, ChangeGunStripSceneValues& values);

}  // namespace game
