// The top bar shows the balances the moment they change, and its counters
// draw above the popups while the gun shop is open (both) or the station
// gifts sell for coins (the coins), and come back down after.
#include "game/ui/TopUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/DrawOrder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/GameManager.h"
#include "game/ui/GunShop.h"
#include "game/ui/GunShopRig.h"
#include "game/ui/UnitUi.h"

namespace game {
namespace {

TEST(TopUI, TheCountersShowTheBalancesAndRiseOverTheShop) {
  engine::MemoryStore store;
  // The balances go into the store before the rig is built, because the first two checks expect
  // the counters to show them without any change having been made.
  store.SetInt(SavedKeyName::CurrentCoin, 120);
  store.SetInt(SavedKeyName::CurrentEgg, 4);
  testsupport::GunShopRig rig(store);
  TopUI& top = *rig.refs.topUi;
  EXPECT_EQ(top.coinUnit->displayText->Text(), "120");
  EXPECT_EQ(top.eggUnit->displayText->Text(), "4");
  // No frame is stepped between the change and the checks, so the texts must be updated within the
  // call itself: 120 + 35 = 155 and 4 + 2 = 6.
  rig.Game().InCreaseCoin(35);
  rig.Game().InCreaseEgg(2);
  EXPECT_EQ(top.coinUnit->displayText->Text(), "155");
  EXPECT_EQ(top.eggUnit->displayText->Text(), "6");

  EXPECT_FALSE(top.coinUnit->IsUpper());
  ASSERT_TRUE(rig.OpenShop());
  EXPECT_TRUE(top.coinUnit->IsUpper());
  EXPECT_TRUE(top.eggUnit->IsUpper());
  // Being raised is not enough on its own: the counter's sorting order must also exceed the one
  // the shop draws with.
  EXPECT_GT(top.coinUnit->myCanvas->SortingOrder(), rig.Shop().Object().GetComponent<engine::DrawOrder>()->SortingOrder());
  rig.Shop().closeButton->Click();
  EXPECT_FALSE(top.coinUnit->IsUpper());
  EXPECT_FALSE(top.eggUnit->IsUpper());

  // This raises the coins alone, so the egg counter has to stay down.
  rig.refs.uiManager->SetCoinCounterOnTop(true);
  EXPECT_TRUE(rig.refs.uiManager->IsCoinCounterOnTop());
  EXPECT_FALSE(top.eggUnit->IsUpper());
  rig.refs.uiManager->SetCoinCounterOnTop(false);
  EXPECT_FALSE(top.coinUnit->IsUpper());
}

TEST(TopUI, APunchSettlesBackOnTheIconsScaleHoweverOftenItComes) {
  engine::MemoryStore store;
  testsupport::GunShopRig rig(store);
  UnitUi& coin = *rig.refs.topUi->coinUnit;
  engine::Transform& icon = coin.icon->GetTransform();
  // The resting scale is read from the icon rather than taken to be 1, and must be read before the
  // first punch disturbs it.
  const engine::Vector3 rest = icon.LocalScale();
  float widest = 0.0f;
  for (int i = 0; i < 5; ++i) {
    // A new punch comes every three frames, to catch one that starts before the last has settled.
    // If a punch took the current scale as its resting one, the icon would drift a little each
    // time.
    coin.PunchScale();
    for (int frame = 0; frame < 3; ++frame) {
      rig.driver.Step();
      widest = std::max(widest, std::abs(icon.LocalScale().x - rest.x));
    }
  }
  // Without this check, a punch that never moved the icon would pass the ones below.
  EXPECT_GT(widest, 0.01f);
  rig.Step(0.5);
  EXPECT_NEAR(icon.LocalScale().x, rest.x, 1e-4f);
  EXPECT_NEAR(icon.LocalScale().y, rest.y, 1e-4f);
}

}  // namespace
}  // namespace game
