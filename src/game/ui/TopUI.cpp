/*
 * Passes balances and the raised or lowered state on to the coin and egg counters, skipping a
 * counter that is not set.
 */
#include "game/ui/TopUI.h"

#include "game/ui/UnitUi.h"

namespace game {

void TopUI::UpdateCoinUi(int coin) {
  if (coinUnit != nullptr) {
    coinUnit->UpdateText(coin);
  }
}

void TopUI::UpdateEggUi(int egg) {
  if (eggUnit != nullptr) {
    eggUnit->UpdateText(egg);
  }
}

void TopUI::SetUpperOrDownBothCoinAndEgg(bool isUpper) {
  for (UnitUi* unit : {coinUnit, eggUnit}) {
    if (unit != nullptr) {
      unit->SetUpperOrDown(isUpper);
    }
  }
}

}  // namespace game
