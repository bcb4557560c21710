// The gun shop through its buttons, on the shipped gun table, from the home
// screen of a set-up level: buying with coins and eggs (and not without
// them), the video unlock and its count, equipping for the next level, a
// double press, a game stopped in the middle of a purchase, the list's rows,
// and the guns only the reward bar grants.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "GunShopRig.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/anim/UiSkeleton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/BaseGun.h"
#include "game/level/Station.h"
#include "game/train/TrainController.h"
#include "support/ScratchDir.h"
#include "support/StopAfterWritesStore.h"

namespace game {
namespace {

using testsupport::GunShopRig;
using testsupport::kAF1;
using testsupport::kAF2;
using testsupport::kAF3;
using testsupport::kCannon;
using testsupport::kCannonLauncher;
using testsupport::kLargeCannon;

const std::string& LargeViewName(const GunShopRig& rig) { return rig.Shop().currentGunNameText->Text(); }

// The launch makes the shop's rows while the shop is hidden: their cards
// must still find their button's text, or every price shows blank.
TEST(GunShop, CardsMadeWhileTheShopIsHiddenStillShowTheirButtonText) {
  engine::MemoryStore store;
  GunShopRig rig(store);
  rig.Shop().Prepare();
  ASSERT_TRUE(rig.OpenShop());
  game::GunUICellView* card = rig.Card(rig.Game().currentGunIndex);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->priceText, nullptr);
  EXPECT_EQ(card->priceText->Text(), "Using");
}

TEST(GunShop, BuyingWithEnoughCoinsPaysThePriceUnlocksAndEquipsTheGun) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentCoin, 350);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  const GunInfo& af2 = rig.Gun(kAF2);
  ASSERT_EQ(af2.unlockType, UnlockType::Coin);
  ASSERT_EQ(rig.Card(kAF2)->State().look, ButtonShopType::Green);
  EXPECT_EQ(rig.Card(kAF2)->priceText->Text(), std::to_string(af2.price) + "<sprite name=coin2>");

  ASSERT_TRUE(rig.PressAction(kAF2));
  EXPECT_EQ(rig.Coins(), 350 - af2.price);
  EXPECT_EQ(rig.Game().CurrentCoin(), 350 - af2.price);
  EXPECT_TRUE(af2.IsUnlocked());
  EXPECT_EQ(rig.Game().currentGunIndex, kAF2);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentGun, 0), kAF2);
  // The bought card is in use, the old gun's card can be taken again.
  EXPECT_EQ(rig.Card(kAF2)->State().look, ButtonShopType::Blue);
  EXPECT_EQ(rig.Card(kAF2)->priceText->Text(), "Using");
  EXPECT_EQ(rig.Card(kAF1)->State().look, ButtonShopType::Yellow);
  EXPECT_EQ(rig.Card(kAF1)->priceText->Text(), "Use");
  EXPECT_EQ(rig.Shop().selectedPannel->Parent(), &rig.Card(kAF2)->Object());
  // The marker is the card's first child: over its face, under its icon, name and button.
  EXPECT_EQ(rig.Card(kAF2)->Object().Children().front(), rig.Shop().selectedPannel);
}

TEST(GunShop, WithTooFewCoinsOrEggsTheCardIsGrayAndAPressOnlyPreviews) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentCoin, 1499);  // one short of the Large Cannon
  store.SetInt(SavedKeyName::CurrentEgg, 14);     // one short of the Cannon Launcher
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  for (const int id : {kLargeCannon, kCannonLauncher}) {
    SCOPED_TRACE(rig.Gun(id).name);
    EXPECT_EQ(rig.Card(id)->State().look, ButtonShopType::Gray);
    ASSERT_TRUE(rig.PressAction(id));  // a gray button still takes the press: it previews
    EXPECT_EQ(LargeViewName(rig), rig.Gun(id).name);
    EXPECT_EQ(rig.Shop().currentGunSelecting, id);
    EXPECT_FALSE(rig.Gun(id).IsUnlocked());
  }
  EXPECT_EQ(rig.Coins(), 1499);
  EXPECT_EQ(rig.Eggs(), 14);
  EXPECT_EQ(rig.Game().currentGunIndex, kAF1);
  // Closing mounts the equipped gun, not the one previewed last.
  rig.Shop().closeButton->Click();
  EXPECT_FALSE(rig.Shop().IsShowing());
  EXPECT_EQ(TrainController::InstanceIfAny()->Gun()->currentInfo.type, GunType::AF1);
}

TEST(GunShop, EggsBuyAnEggGun) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentEgg, 20);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  const GunInfo& launcher = rig.Gun(kCannonLauncher);
  EXPECT_EQ(rig.Card(kCannonLauncher)->priceText->Text(), std::to_string(launcher.price) + "<sprite name=egg>");
  ASSERT_TRUE(rig.PressAction(kCannonLauncher));
  EXPECT_EQ(rig.Eggs(), 20 - launcher.price);
  EXPECT_TRUE(launcher.IsUnlocked());
  EXPECT_EQ(rig.Game().currentGunIndex, kCannonLauncher);
}

TEST(GunShop, AVideoGunUnlocksAtItsCountAndIsEquipped) {
  engine::MemoryStore store;
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  const GunInfo& af3 = rig.Gun(kAF3);
  ASSERT_EQ(af3.unlockType, UnlockType::AdsReward);
  ASSERT_EQ(af3.price, 3);
  EXPECT_EQ(rig.Card(kAF3)->priceText->Text(), "<sprite name=icon_ads>0/3");
  ASSERT_TRUE(rig.WatchOne(kAF3));
  ASSERT_TRUE(rig.WatchOne(kAF3));
  EXPECT_EQ(rig.Card(kAF3)->priceText->Text(), "<sprite name=icon_ads>2/3");
  EXPECT_EQ(rig.Card(kAF3)->State().look, ButtonShopType::Green);
  EXPECT_FALSE(af3.IsUnlocked());
  EXPECT_EQ(rig.Game().currentGunIndex, kAF1);
  ASSERT_TRUE(rig.WatchOne(kAF3));
  EXPECT_TRUE(af3.IsUnlocked());
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 0), 3);
  EXPECT_EQ(rig.Game().currentGunIndex, kAF3);
  EXPECT_EQ(rig.Card(kAF3)->priceText->Text(), "Using");
}

TEST(GunShop, ARefusedVideoCountsNothing) {
  engine::MemoryStore store;
  GunShopRig rig(store, engine::LocalAdFill::Refuse);
  ASSERT_TRUE(rig.OpenShop());
  ASSERT_TRUE(rig.PressAction(kAF3));
  rig.StepUntil([&] { return !rig.Shop().IsVideoPending(); }, 10.0);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 0), 0);
  EXPECT_FALSE(rig.Gun(kAF3).IsUnlocked());
}

TEST(GunShop, TheVideoCountNeverPassesItsTargetNorGoesBelowZero) {
  engine::MemoryStore store;
  GunShopRig rig(store);
  const GunInfo& af3 = rig.Gun(kAF3);
  // A save holding nonsense reads within 0..price.
  store.SetInt(SavedKeyName::CurrentAdsOfGun(kAF3), -4);
  EXPECT_EQ(af3.CurrentAdsWatched(), 0);
  EXPECT_EQ(af3.DisplayCurrentAdsAndTotal(), "0/3");
  EXPECT_FALSE(af3.UpdateCurrentAdsWatchedToUnlock());
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 0), 1);
  store.SetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 9);
  EXPECT_EQ(af3.CurrentAdsWatched(), 3);
  // Late answers after the unlock (a second request, a callback out of order) count nothing.
  EXPECT_TRUE(af3.UpdateCurrentAdsWatchedToUnlock());
  EXPECT_TRUE(af3.IsUnlocked());
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 0), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(af3.UpdateCurrentAdsWatchedToUnlock());
  }
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 0), 3);
  EXPECT_EQ(af3.DisplayCurrentAdsAndTotal(), "3/3");
}

TEST(GunShop, PressesDuringAVideoAreIgnoredAndItCountsOnce) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentCoin, 400);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  ASSERT_TRUE(rig.PressAction(kAF3));
  ASSERT_TRUE(rig.Shop().IsVideoPending());
  rig.PressAction(kAF3);  // again while the first is under way
  rig.PressAction(kAF2);  // and a purchase meanwhile
  EXPECT_EQ(rig.Coins(), 400);
  rig.StepUntil([&] { return !rig.Shop().IsVideoPending(); }, 10.0);
  rig.Step(0.5);
  EXPECT_EQ(store.GetInt(SavedKeyName::CurrentAdsOfGun(kAF3), 0), 1);
}

TEST(GunShop, ADoublePressBuysOnce) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentCoin, 1000);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  GunUICellView* card = rig.Card(kAF2);
  ASSERT_NE(card, nullptr);
  card->actionButton->Click();
  card->actionButton->Click();  // the same frame: the card now says "Using"
  rig.Step(0.2);
  rig.PressAction(kAF2);
  EXPECT_EQ(rig.Coins(), 1000 - rig.Gun(kAF2).price);
  // Buying straight through the shop again does nothing either.
  rig.Shop().BuyByCoin(rig.Gun(kAF2));
  EXPECT_EQ(rig.Coins(), 1000 - rig.Gun(kAF2).price);
}

TEST(GunShop, EquippingChangesTheNextLevelsGun) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::UnlockGunId(kAF2), 1);
  {
    GunShopRig rig(store);
    ASSERT_TRUE(rig.OpenShop());
    EXPECT_EQ(rig.Card(kAF2)->State().look, ButtonShopType::Yellow);
    ASSERT_TRUE(rig.PressAction(kAF2));
    EXPECT_EQ(rig.Card(kAF2)->priceText->Text(), "Using");
    rig.Shop().closeButton->Click();
    EXPECT_EQ(TrainController::InstanceIfAny()->Gun()->currentInfo.type, GunType::AF2);
    // Play: the level is fought with it.
    ASSERT_TRUE(rig.refs.home->playButton->Click());
    EXPECT_EQ(rig.Game().screenName, ScreenName::InGame);
  }
  GunShopRig next(store);
  EXPECT_EQ(next.Game().currentGunIndex, kAF2);
  EXPECT_EQ(TrainController::InstanceIfAny()->Gun()->currentInfo.type, GunType::AF2);
}

TEST(GunShop, TheListHasARowPerThreeGunsAndOpensOnTheRowOfTheGunInUse) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::UnlockGunId(7), 1);
  store.SetInt(SavedKeyName::CurrentGun, 7);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  const int guns = rig.Game().gunData->Count();
  ASSERT_EQ(static_cast<int>(rig.Shop().Datas().size()), guns);
  EXPECT_EQ(rig.Shop().RowCount(), (guns + 2) / 3);
  EXPECT_EQ(rig.Shop().scroller->Count(), (guns + 2) / 3);
  EXPECT_EQ(rig.Shop().StartRow(), 2);
  EXPECT_NEAR(rig.Shop().scroller->ScrollPosition(),
              std::min(rig.Shop().scroller->ScrollPositionOfIndex(2), rig.Shop().scroller->ScrollSize()), 1e-3);
  EXPECT_EQ(LargeViewName(rig), rig.Gun(7).name);
  // Gun k sits at data index k - 1; a row is named by the indices it covers.
  EXPECT_EQ(rig.Shop().Datas()[6]->Id(), 7);
  const auto* row = rig.Shop().scroller->CellAtIndex(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Object().Name(), "Cell 6 to 8");
}

TEST(GunShop, ARewardOnlyGunShowsRewardAndOnlyPreviews) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::CurrentCoin, 100000);
  store.SetInt(SavedKeyName::CurrentEgg, 1000);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  GunUICellView* card = rig.Card(kCannon);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->priceText->Text(), "Reward");
  EXPECT_EQ(card->State().look, ButtonShopType::Gray);
  ASSERT_TRUE(card->actionButton->Click());
  ASSERT_TRUE(card->containerButton->Click());
  EXPECT_EQ(LargeViewName(rig), rig.Gun(kCannon).name);
  EXPECT_FALSE(rig.Gun(kCannon).IsUnlocked());
  EXPECT_EQ(rig.Coins(), 100000);
  EXPECT_EQ(rig.Game().currentGunIndex, kAF1);
  EXPECT_EQ(rig.Shop().selectingPannel->Parent(), &rig.Card(kCannon)->Object());
}

// A game stopped right after its n-th write from the press on: reopening the
// save must show the purchase whole or not at all.
TEST(GunShop, AStopInTheMiddleOfAPurchaseLeavesBothHalvesOrNeither) {
  for (const int writesBeforeStop : {0, 1, 2}) {
    SCOPED_TRACE(writesBeforeStop);
    testsupport::ScratchDir dir;
    const std::filesystem::path file = dir.path() / "save.db";
    int price = 0;
    {
      std::string error;
      std::unique_ptr<engine::SqliteStore> disk = engine::SqliteStore::Open(file, &error);
      ASSERT_NE(disk, nullptr) << error;
      disk->SetInt(SavedKeyName::CurrentCoin, 500);
      testsupport::StopAfterWritesStore store(*disk);
      GunShopRig rig(store);
      ASSERT_TRUE(rig.OpenShop());
      price = rig.Gun(kAF2).price;
      store.StopAfter(writesBeforeStop);
      rig.PressAction(kAF2);
    }
    std::string error;
    std::unique_ptr<engine::SqliteStore> reopened = engine::SqliteStore::Open(file, &error);
    ASSERT_NE(reopened, nullptr) << error;
    const int coins = reopened->GetInt(SavedKeyName::CurrentCoin, 0);
    const bool unlocked = reopened->GetInt(SavedKeyName::UnlockGunId(kAF2), 0) == 1;
    EXPECT_TRUE((coins == 500 && !unlocked) || (coins == 500 - price && unlocked))
        << "coins " << coins << ", unlocked " << unlocked;
    EXPECT_EQ(unlocked, writesBeforeStop > 0);
  }
}

TEST(GunShop, OpeningAndClosingStopAndResumeTheStationCrewAndTheBanner) {
  engine::MemoryStore store;
  GunShopRig rig(store);
  rig.refs.station->isCrewFixing = false;
  ASSERT_TRUE(rig.OpenShop());
  EXPECT_TRUE(rig.refs.adsManager->IsBannerShown());
  rig.Shop().closeButton->Click();
  EXPECT_TRUE(rig.refs.station->isCrewFixing);  // ContinueFix
  EXPECT_FALSE(rig.refs.adsManager->IsBannerShown());
  // The home screen is still there, and its play starts the level.
  EXPECT_TRUE(rig.refs.uiManager->IsHomeShown());
  ASSERT_TRUE(rig.refs.home->playButton->Click());
  EXPECT_FALSE(rig.refs.uiManager->IsHomeShown());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(GunShop, TheLargeViewFiresAfterAnEquipWithItsMuzzleFlashThenIdles) {
  engine::MemoryStore store;
  store.SetInt(SavedKeyName::UnlockGunId(kAF2), 1);
  GunShopRig rig(store);
  ASSERT_TRUE(rig.OpenShop());
  engine::UiSkeleton& view = *rig.Shop().currentGunGraphic;
  EXPECT_EQ(view.CurrentAnimationName(), "Idle");
  ASSERT_TRUE(rig.PressAction(kAF2));
  EXPECT_EQ(LargeViewName(rig), rig.Gun(kAF2).name);
  EXPECT_EQ(rig.Shop().currentGunImage->Sprite(), rig.Gun(kAF2).iconSelect);
  ASSERT_TRUE(rig.StepUntil([&] { return view.CurrentAnimationName() == "Fire"; }, 0.5));
  EXPECT_TRUE(rig.StepUntil([&] { return rig.Shop().muzzleFlash->ActiveSelf(); }, 0.5));
  EXPECT_TRUE(rig.StepUntil([&] { return view.CurrentAnimationName() == "Idle"; }, 3.0));
}

}  // namespace
}  // namespace game
