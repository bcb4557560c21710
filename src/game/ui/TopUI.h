// The top bar: the coin and egg counters over both screens. The game manager
// writes each balance here the moment it changes; the gun shop (and the
// station gifts, for the coins) lift the counters above their popups while
// they are open.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UnitUi;

class TopUI : public engine::Component {
 public:
  void UpdateCoinUi(int coin);
  void UpdateEggUi(int egg);
  void SetUpperOrDownBothCoinAndEgg(bool isUpper);

  UnitUi* coinUnit = nullptr;
  UnitUi* eggUnit = nullptr;
};

}  // namespace game
