// The station gift popup through the real level flow: the cards' prices and
// forms, one purchase per card, the gifts kept until the crew's upgrade
// scene applies them, and the health card's choice by hit points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiText.h"
#include "game/abilities/AbilityType.h"
#include "game/level/Station.h"
#include "game/train/TrainController.h"
#include "game/ui/Popup.h"
#include "game/abilities/AbilityGiftRig.h"

namespace {

using game::AbilityGift;
using Form = game::AbilityGift::PriceForm;
using testsupport::AbilityGiftRig;

// Buying only records the ability types in abilityGiftSelects; the ability levels rise later, by
// the time the popup closes. Levels are compared with a count taken beforehand, because the rig
// already takes an ability from the start-of-level roll on its way to the popup.
TEST(AbilityGift, BoughtGiftsWaitForTheUpgradeSceneAndAreAppliedThereOnce) {
  AbilityGiftRig rig;
  ASSERT_TRUE(rig.ReachGifts());
  rig.Gm().SetCurrentCoin(1000);
  rig.Card(0).UpdatePrice();
  rig.Card(1).UpdatePrice();
  const int levelsBefore = rig.GiftLevels();
  const game::AbilityType boost = rig.Card(0).OfferedAbility().abilityType;
  const game::AbilityType health = rig.Card(1).OfferedAbility().abilityType;

  rig.Card(0).watchAdsOrBuyButton->Click();
  EXPECT_EQ(rig.GiftLevels(), levelsBefore) << "a bought gift is kept, not applied";
  rig.Card(1).watchAdsOrBuyButton->Click();
  // With the shipped prices of 60 and 40 the balance ends at 900, so neither card was charged
  // twice or paid for by a video.
  EXPECT_EQ(rig.Gm().CurrentCoin(), 1000 - rig.Card(0).price - rig.Card(1).price);
  ASSERT_TRUE(rig.Popup().IsUpgrading()) << "both taken: the upgrade scene starts by itself";
  EXPECT_EQ(rig.Abilities().gifts.abilityGiftSelects, (std::vector<game::AbilityType>{boost, health}));

  // Through the crew's work the gifts wait; the popup stays, transparent.
  const float upgrade = rig.refs.station->delayUpgradeTime;
  // Four fifths of the delay leaves the upgrade scene running, so the next checks see the waiting
  // state and not the frame that applies the gifts.
  rig.PlaySeconds(upgrade * 0.8);
  EXPECT_EQ(rig.GiftLevels(), levelsBefore);
  EXPECT_TRUE(rig.Popup().IsShowing());
  EXPECT_EQ(rig.EventCount("LV_NEXT_"), 0) << "the train waits for the upgrade scene";

  ASSERT_TRUE(rig.PlayUntil([&] { return !rig.Popup().IsShowing(); }, 10.0));
  EXPECT_EQ(rig.GiftLevels(), levelsBefore + 2);
  EXPECT_GE(rig.Abilities().AbilityLevel(boost), 1);
  EXPECT_GE(rig.Abilities().AbilityLevel(health), 1);
  EXPECT_TRUE(rig.Abilities().gifts.abilityGiftSelects.empty());
  EXPECT_EQ(rig.EventCount("LV_NEXT_"), 1);
  EXPECT_EQ(rig.EventCount("LEVEL_CP_ABILITY_"), 2);
  // More frames are played after the popup has closed, so that a second application of the same
  // gifts would show in the total.
  rig.PlaySeconds(2.0);
  EXPECT_EQ(rig.GiftLevels(), levelsBefore + 2) << "applied once";
}

TEST(AbilityGift, PressingTwiceBuysOnce) {
  AbilityGiftRig rig;
  ASSERT_TRUE(rig.ReachGifts());
  const int price = rig.Card(0).price;
  // Three times the price keeps a repeated purchase affordable, so a lack of coins cannot hide
  // one. At a price of 60, one purchase leaves 120 of 180, while a second would leave 60.
  rig.Gm().SetCurrentCoin(price * 3);
  rig.Card(0).UpdatePrice();
  ASSERT_EQ(rig.Card(0).Form(), Form::Coins);
  rig.Card(0).watchAdsOrBuyButton->Click();
  rig.Card(0).watchAdsOrBuyButton->Click();
  rig.Card(0).OnPress();  // even a press that bypasses the hidden button
  EXPECT_EQ(rig.Gm().CurrentCoin(), price * 2);
  EXPECT_EQ(rig.Popup().BuyCount(), 1);
  EXPECT_EQ(rig.Abilities().gifts.abilityGiftSelects.size(), 1u);
}

TEST(AbilityGift, WhileAVideoIsUnderWayThePopupTakesNoPresses) {
  AbilityGiftRig rig;
  ASSERT_TRUE(rig.ReachGifts());
  rig.Gm().SetCurrentCoin(0);
  rig.Card(0).UpdatePrice();
  rig.Card(1).UpdatePrice();
  ASSERT_EQ(rig.Card(0).Form(), Form::Video);
  // The next button has a delay of its own. It must be on screen before the video starts, or its
  // ignored click below would prove nothing about the video.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.Popup().nextCheckpointButton->Object().ActiveInScene(); }, 5.0));

  rig.Card(0).watchAdsOrBuyButton->Click();
  ASSERT_TRUE(rig.Card(0).IsPurchaseUnderWay());
  EXPECT_FALSE(rig.Popup().IsTakingPresses());
  rig.Card(0).watchAdsOrBuyButton->Click();
  rig.Card(1).watchAdsOrBuyButton->Click();
  rig.Popup().nextCheckpointButton->Click();
  EXPECT_FALSE(rig.Card(1).IsPurchaseUnderWay()) << "the other card waits for the video";
  EXPECT_TRUE(rig.Popup().IsShowing()) << "the popup cannot be left with a reward to come";

  // The ad network runs on a manual clock that the rig advances with each frame, so the video ends
  // by playing on. The 60 seconds are a limit on the wait, not the expected length.
  ASSERT_TRUE(rig.PlayUntil([&] { return !rig.Card(0).IsPurchaseUnderWay(); }, 60.0));
  EXPECT_TRUE(rig.Card(0).IsTaken());
  EXPECT_EQ(rig.Popup().BuyCount(), 1) << "one video, one gift";
  EXPECT_EQ(rig.Abilities().gifts.abilityGiftSelects.size(), 1u);
  EXPECT_EQ(rig.Gm().CurrentCoin(), 0);
  EXPECT_TRUE(rig.Popup().IsTakingPresses());
}

TEST(AbilityGift, ARefusedVideoLeavesTheCardAsItWas) {
  AbilityGiftRig rig(engine::LocalAdFill::Refuse);
  ASSERT_TRUE(rig.ReachGifts());
  // Without coins the card takes its video form, which is what sends the press to the refusing
  // network.
  rig.Gm().SetCurrentCoin(0);
  rig.Card(0).UpdatePrice();
  rig.Card(0).watchAdsOrBuyButton->Click();
  // No video: the notice says so, and the card settles when it is closed.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.refs.noticePopup->IsShowing(); }, 60.0));
  EXPECT_TRUE(rig.Card(0).IsPurchaseUnderWay());
  rig.refs.noticePopup->yesButton->Click();
  ASSERT_TRUE(rig.PlayUntil([&] { return !rig.Card(0).IsPurchaseUnderWay(); }, 5.0));
  EXPECT_FALSE(rig.Card(0).IsTaken());
  EXPECT_TRUE(rig.Popup().IsTakingPresses());
  EXPECT_EQ(rig.Popup().BuyCount(), 0);
  EXPECT_TRUE(rig.Abilities().gifts.abilityGiftSelects.empty());
}

TEST(AbilityGift, BuyingOneCardWithCoinsRepricesTheOther) {
  // Here first is the boost card's form at the given balance, and secondAfter the health card's
  // form once the boost is paid for. Paying 60 out of 80 leaves 20, short of 40, so the second
  // card turns to video; 100 leaves exactly 40, which is enough.
  struct Case {
    int coins;
    Form first;
    Form secondAfter;
  };
  // Prices 60 (boost) and 40 (health) in the shipped scene.
  const Case cases[] = {{80, Form::Coins, Form::Video}, {100, Form::Coins, Form::Coins}, {40, Form::Video, Form::Coins}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    AbilityGiftRig rig;
    ASSERT_TRUE(rig.ReachGifts());
    // The balances in the table are worked out from these two prices, so a change in the shipped
    // data stops the test here and not at a puzzling form check.
    ASSERT_EQ(rig.Card(0).price, 60);
    ASSERT_EQ(rig.Card(1).price, 40);
    rig.Gm().SetCurrentCoin(c.coins);
    rig.Card(0).UpdatePrice();
    rig.Card(1).UpdatePrice();
    EXPECT_EQ(rig.Card(0).Form(), c.first);
    // The video form shows the video icon and no price.
    EXPECT_EQ(rig.Card(0).adsObj->ActiveSelf(), c.first == Form::Video);
    EXPECT_EQ(rig.Card(0).priceText->Object().ActiveSelf(), c.first != Form::Video);
    if (c.first != Form::Coins) {
      // A card in video form is not pressed, so the case of 40 coins ends here and its secondAfter
      // goes unread.
      continue;
    }
    EXPECT_EQ(rig.Card(0).priceText->Text(), "60<sprite name=coin1>");
    rig.Card(0).watchAdsOrBuyButton->Click();
    // No UpdatePrice call comes before this check: the purchase itself must make the other card
    // choose its form again.
    EXPECT_EQ(rig.Card(1).Form(), c.secondAfter);
    EXPECT_EQ(rig.Card(1).adsObj->ActiveSelf(), c.secondAfter == Form::Video);
    EXPECT_FALSE(rig.Card(0).Object().ActiveSelf()) << "the taken card is hidden";
  }
}

TEST(AbilityGift, TheHealthCardIsHealBelowTheThresholdAndHpBoostFromIt) {
  AbilityGiftRig rig;
  ASSERT_TRUE(rig.ReachGifts());
  game::TrainController& train = *rig.refs.train;
  const int hp = train.BaseInfo().hp;
  ASSERT_FLOAT_EQ(rig.Abilities().gifts.minHpPercentShowHpBoost, 0.7f);
  struct Case {
    int percent;
    game::AbilityType expected;
  };
  for (const Case c : {Case{69, game::AbilityType::Heal}, Case{70, game::AbilityType::HpBoost},
                       Case{100, game::AbilityType::HpBoost}, Case{10, game::AbilityType::Heal}}) {
    SCOPED_TRACE(c.percent);
    // The fewest hit points that reach the share (69 %: the most that stay below 70 %).
    int current = static_cast<int>(std::ceil(hp * c.percent / 100.0));
    // With a base of 600, 69 % gives 414 hit points and 70 % gives 420, which is exactly on the
    // threshold and must already offer HpBoost.
    train.SetCurrentHp(current);
    ASSERT_NEAR(train.PercentHp(), c.percent / 100.0f, 0.01f);
    // The popup is closed and shown again after the hit points change, so the offer checked below
    // is made from the new share.
    rig.Popup().NextCheckpoint();
    rig.Popup().Show([] {});
    EXPECT_EQ(rig.Card(1).OfferedAbility().abilityType, c.expected);
    EXPECT_EQ(rig.Card(0).OfferedAbility().abilityGenType, game::AbilityGenType::Boosts);
  }
}

TEST(AbilityGift, TheNextButtonComesAfterItsDelayAndLeavesAtOnceWhenNothingWasTaken) {
  AbilityGiftRig rig;
  // ReachGifts is not used here, because it also waits for the cards to grow and would use up part
  // of the delay being measured.
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.Popup().IsShowing(); }, 120.0));
  engine::UiButton& next = *rig.Popup().nextCheckpointButton;
  EXPECT_FALSE(next.Object().ActiveSelf());
  rig.PlaySeconds(rig.Popup().delayShowNextCheckpoint * 0.8);
  EXPECT_FALSE(next.Object().ActiveSelf());
  ASSERT_TRUE(rig.PlayUntil([&] { return next.Object().ActiveSelf(); }, 2.0));
  next.Click();
  EXPECT_FALSE(rig.Popup().IsShowing());
  EXPECT_FALSE(rig.refs.station->IsUpgrading()) << "no gift, no upgrade scene";
  EXPECT_EQ(rig.EventCount("LV_NEXT_"), 1);
}

TEST(AbilityGift, TheNextButtonAfterOneGiftStillRunsTheUpgradeAndAppliesIt) {
  AbilityGiftRig rig;
  ASSERT_TRUE(rig.ReachGifts());
  rig.Gm().SetCurrentCoin(1000);
  rig.Card(1).UpdatePrice();
  const int levelsBefore = rig.GiftLevels();
  rig.Card(1).watchAdsOrBuyButton->Click();
  ASSERT_TRUE(rig.PlayUntil([&] { return rig.Popup().nextCheckpointButton->Object().ActiveSelf(); }, 3.0));
  rig.Popup().nextCheckpointButton->Click();
  EXPECT_TRUE(rig.Popup().IsUpgrading());
  EXPECT_TRUE(rig.refs.station->IsUpgrading());
  // A press during the scene must neither restart it nor leave early. The one level gained and the
  // one LV_NEXT_ event checked below would give away a repeat.
  rig.Popup().nextCheckpointButton->Click();  // ignored now
  ASSERT_TRUE(rig.PlayUntil([&] { return !rig.Popup().IsShowing(); }, 15.0));
  EXPECT_EQ(rig.GiftLevels(), levelsBefore + 1);
  EXPECT_EQ(rig.EventCount("LV_NEXT_"), 1);
}

}  // namespace
