// The window's mouse wheel on the gun shop: SDL's wheel event becomes
// notches (flipped wheels counted the player's way), and the notches scroll
// the shop's list when it is open and nothing when it is not.
#include "app/desktop/ShopInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/DesktopInput.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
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

// The screen point at the middle of a UI object's image, as the window draws it.
engine::Vector2 CentreOnScreen(engine::Scene& scene, const engine::SceneObject& object) {
  std::vector<engine::UiDrawItem> items;
  engine::UiSystem::Of(scene).BuildUiDrawList(items);
  for (const engine::UiDrawItem& item : items) {
    if (&item.graphic->Object() == &object) {
      return {(item.corners[0].x + item.corners[2].x) * 0.5f, (item.corners[0].y + item.corners[2].y) * 0.5f};
    }
  }
  ADD_FAILURE() << "not drawn: " << object.Name();
  return {};
}

TEST(ShopInput, ClicksOnTheDrawnButtonsOpenAndCloseTheShopAndStartTheLevel) {
  engine::MemoryStore store;
  testsupport::GunShopRig rig(store);
  engine::UiInput& input = engine::UiSystem::Of(rig.scene).Input();
  input.Tap(CentreOnScreen(rig.scene, rig.refs.home->gunShopButton->Object()));
  rig.Step(0.05);
  ASSERT_TRUE(rig.Shop().IsShowing());
  // Over the shop the play button cannot be reached; the shop's X closes it.
  input.Tap(CentreOnScreen(rig.scene, rig.refs.home->playButton->Object()));
  EXPECT_TRUE(rig.refs.uiManager->IsHomeShown());
  input.Tap(CentreOnScreen(rig.scene, rig.Shop().closeButton->Object()));
  EXPECT_FALSE(rig.Shop().IsShowing());
  input.Tap(CentreOnScreen(rig.scene, rig.refs.home->playButton->Object()));
  EXPECT_FALSE(rig.refs.uiManager->IsHomeShown());
  EXPECT_EQ(rig.Game().screenName, game::ScreenName::InGame);
}

}  // namespace
