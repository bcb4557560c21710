/*
 * Reads the shop's section into a working copy, checks each field's range and then how the sizes
 * fit together. The caller's values are replaced only if the error list did not grow.
 */
#include "game/ui/GunShopSceneValues.h"

#include "game/util/JsonFields.h"

namespace game {

namespace {

// Must follow the order of ButtonShopType, since the position here is the index into
// buttonSprites.
constexpr const char* kLookNames[kButtonShopTypeCount] = {"Blue", "Yellow", "Green", "Gray"};

}  // namespace

void ReadGunShopSceneValues(JsonFields& root, std::vector<std::string>& errors, GunShopSceneValues& out) {
  const std::size_t before = errors.size();
  GunShopSceneValues v = out;
  JsonFields s = root.Object("gunShop");
  v.numberOfCellsPerRow = s.Int("numberOfCellsPerRow", v.numberOfCellsPerRow, 1, 6);
  v.height = s.Float("height", v.height, 1.0f, 2000.0f);
  v.cardWidth = s.Float("cardWidth", v.cardWidth, 1.0f, 2000.0f);
  v.cardHeight = s.Float("cardHeight", v.cardHeight, 1.0f, 2000.0f);
  v.sortingOrder = s.Int("sortingOrder", v.sortingOrder, 0, 1000);
  JsonFields sprites = s.Object("buttonSprites");
  for (int i = 0; i < kButtonShopTypeCount; ++i) {
    v.buttonSprites[static_cast<std::size_t>(i)] =
        sprites.String(kLookNames[i], v.buttonSprites[static_cast<std::size_t>(i)]);
    if (sprites.IsObject() && sprites.Has(kLookNames[i]) && v.buttonSprites[static_cast<std::size_t>(i)].empty()) {
      sprites.Error(kLookNames[i], "must name a sprite");
    }
  }
  sprites.RejectUnknown();
  // The checks across fields wait until the single fields are sound, so one bad number is not
  // reported twice.
  if (errors.size() == before && v.cardHeight > v.height) {
    s.Error("cardHeight", "must not be taller than a row (height)");
  }
  // Three cards of 300 take 900 units and fit; four take 1200 and are refused.
  if (errors.size() == before && s.IsObject() &&
      static_cast<float>(v.numberOfCellsPerRow) * v.cardWidth > 1100.0f) {
    s.Error("cardWidth", "numberOfCellsPerRow cards of this width do not fit the shop's list (1100 canvas units)");
  }
  s.RejectUnknown();
  if (errors.size() == before) {
    out = v;
  }
}

}  // namespace game
