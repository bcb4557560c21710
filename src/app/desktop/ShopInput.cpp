#include "app/desktop/ShopInput.h"

#include "engine/ui/RecyclingListView.h"
#include "game/level/LevelScene.h"
#include "game/ui/GunShop.h"

namespace app {

bool ScrollShopByWheel(const game::LevelScene& refs, float notches) {
  game::GunShop* shop = refs.gunShop;
  if (shop == nullptr || !shop->IsShowing() || shop->scroller == nullptr) {
    return false;
  }
  // Away from the player shows the rows above: the scroll position goes down.
  shop->scroller->ScrollBy(-notches * shop->height * 0.5f);
  return true;
}

}  // namespace app
