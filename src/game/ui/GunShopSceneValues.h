// The gun shop's values as the scene sets them (data/scene.json, "gunShop"):
// cards per row, a row's height, the card's size, the action button's image
// for each ButtonShopType, and the shop's drawing order. The layout around
// them (where the list and the large gun view sit) is the builder's artwork.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/ui/ButtonShopType.h"

namespace game {

class JsonFields;

struct GunShopSceneValues {
  int numberOfCellsPerRow = 3;
  float height = 300.0f;       // one row, canvas units
  float cardWidth = 300.0f;
  float cardHeight = 280.0f;
  int sortingOrder = 25;       // above the in-level screen and the home screen
  // Indexed by ButtonShopType: Blue, Yellow, Green, Gray.
  std::array<std::string, kButtonShopTypeCount> buttonSprites{"button_blue", "button_yellow", "button_green",
                                                              "button_gray"};
};

// Reads the "gunShop" section (required; strict; on any problem `out` keeps its values).
void ReadGunShopSceneValues(JsonFields& root, std::vector<std::string>& errors, GunShopSceneValues& out);

}  // namespace game
