// The look of a gun card's action button in the shop, and the index of its
// image in the shop's button sprites:
//   Blue    the gun in use
//   Yellow  owned, can be equipped
//   Green   can be bought or watched for now
//   Gray    not affordable, or only the reward bar grants it
#pragma once

namespace game {

enum class ButtonShopType : int { Blue = 0, Yellow = 1, Green = 2, Gray = 3 };

inline constexpr int kButtonShopTypeCount = 4;

}  // namespace game
