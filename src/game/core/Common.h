// Constants several parts of the game share: the ground's scrolling speed
// (what the station, seeds, egg and death smoke drift with) and the inline
// icon tag of a coin in texts.
#pragma once

#include <string_view>

namespace game {

struct Common {
  // World units per second the ground scrolls while the train rolls.
  static constexpr float BaseSpeedMove = 7.0f;
  static constexpr std::string_view CoinSprite = "<sprite name=coin1>";
};

}  // namespace game
