// The window's mouse wheel on the gun shop: SDL's wheel event becomes
// notches (flipped wheels counted the player's way), and the notches scroll
// the shop's list when it is open and nothing when it is not.
#include "app/desktop/ShopInput.h"

#include <gtest/gtest.h>

#include "app/desktop/DesktopInput.h"
#include "engine/store/MemoryStore.h"
#include "game/ui/GunShopRig.h"

namespace {

SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = direction;
  return e;
}

TEST(ShopInput, TheWheelBecomesNotchesTheWayThePlayerTurnsIt) {
  app::DesktopInput input;
  EXPECT_EQ(input.Translate(Wheel(2)).wheel, 2.0f);
  EXPECT_EQ(input.Translate(Wheel(-1)).wheel, -1.0f);
  EXPECT_EQ(input.Translate(Wheel(1, SDL_MOUSEWHEEL_FLIPPED)).wheel, -1.0f);
  EXPECT_EQ(input.Translate(Wheel(1)).pointer, app::PointerPhase::None);
}

TEST(ShopInput, TheWheelScrollsTheOpenShopsListAndNothingElse) {
  engine::MemoryStore store;
  testsupport::GunShopRig rig(store);
  EXPECT_FALSE(app::ScrollShopByWheel(rig.refs, -1.0f));  // the shop is closed
  ASSERT_TRUE(rig.OpenShop());
  engine::RecyclingListView& list = *rig.Shop().scroller;
  ASSERT_GT(list.ScrollSize(), 0.0f);
  EXPECT_EQ(list.ScrollPosition(), 0.0f);  // AF1 in use: the first row
  ASSERT_TRUE(app::ScrollShopByWheel(rig.refs, -1.0f));  // towards the player: further down the list
  EXPECT_FLOAT_EQ(list.ScrollPosition(), rig.Shop().height * 0.5f);
  app::ScrollShopByWheel(rig.refs, 5.0f);
  EXPECT_EQ(list.ScrollPosition(), 0.0f);  // held at the top
}

}  // namespace
