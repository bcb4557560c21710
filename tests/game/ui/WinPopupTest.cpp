// The level-end popup pays the level's coins and egg into the store at
// opening, on a win as on a loss; the win's arrow multiplies the coins for a
// watched video (the difference is paid on top), the first win of level 1
// gives it free, and every exit asks for the next level.
#include "game/ui/WinPopup.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/SavedStore.h"
#include "game/ui/LevelEndRig.h"
#include "game/ui/Popup.h"

namespace game {
namespace {

using testsupport::LevelEndRig;

TEST(WinPopup, TheArrowsZoneIsAFifthOfItsPathClampedToTheRates) {
  const struct {
    float x;
    int zone;
  } cases[] = {{-400.0f, 0}, {-241.0f, 0}, {-240.0f, 1}, {0.0f, 2},   {239.0f, 3},
               {240.0f, 4},  {399.0f, 4},  {400.0f, 4},  {-500.0f, 0}, {900.0f, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(WinPopup::ZoneAt(c.x, -400.0f, 400.0f, 5), c.zone) << c.x;
  }
  // Fewer rates than zones: the far ones share the last.
  EXPECT_EQ(WinPopup::ZoneAt(400.0f, -400.0f, 400.0f, 3), 2);
  EXPECT_EQ(WinPopup::ZoneAt(0.0f, 0.0f, 0.0f, 5), 0);  // a path of no length
}

// A win of `coins` with the tutorial's free x-reward already used.
struct WonRig : LevelEndRig {
  explicit WonRig(int coins, engine::LocalAdFill fill = engine::LocalAdFill::Grant) : LevelEndRig(fill) {
    store.SetInt(SavedKeyName::FreeMoreRewardTutorial, 1);
    refs.levelManager->currentLevel = 4;
    refs.gameManager->coinLostInLevel = coins;
    refs.uiManager->ShowWinLosePopup(true);
  }
  WinPopup& Popup() { return *refs.winPopup; }
  // Stops the arrow at x, as it swings.
  void HoldArrowAt(float x) {
    scene.Tweens().Pause(WinPopup::kArrowTween);
    Popup().triangle->SetAnchoredPosition({x, Popup().triangle->AnchoredPosition().y});
  }
};

TEST(WinPopup, AWinPaysAtOnceAndTheWatchedXRewardPaysTheRestOfTheMultipliedSum) {
  WonRig rig(120);
  WinPopup& popup = rig.Popup();
  EXPECT_EQ(rig.Coins(), 120);  // at opening, before any counting
  EXPECT_EQ(popup.titleText->Text(), "VICTORY");
  ASSERT_TRUE(rig.StepUntil([&] { return popup.botObj->ActiveSelf(); }, 2.0));
  EXPECT_EQ(popup.lostCoinText->Text(), "120<sprite name=coin1>");
  rig.HoldArrowAt(0.0f);  // half way: the x5 zone
  EXPECT_TRUE(popup.moreRewardButton->Click());
  EXPECT_EQ(popup.lostCoinWithRateText->Text(), "600<sprite name=coin1>");
  EXPECT_EQ(rig.Coins(), 120);  // nothing until the video is earned
  ASSERT_TRUE(rig.StepUntil([&] { return rig.NextLevelAsked(); }, 5.0));
  EXPECT_EQ(rig.Coins(), 600);
  EXPECT_EQ(popup.coinsPaid, 600);
  EXPECT_FALSE(popup.IsShowing());
  EXPECT_EQ(rig.refs.adsManager->shownByPlacement["RewardedVideo"], 1);
}

TEST(WinPopup, ARefusedVideoPaysNothingMoreAndTheArrowSwingsOnUntilNoThanks) {
  WonRig rig(50, engine::LocalAdFill::Refuse);
  WinPopup& popup = rig.Popup();
  ASSERT_TRUE(rig.StepUntil([&] { return popup.botObj->ActiveSelf(); }, 2.0));
  EXPECT_TRUE(popup.moreRewardButton->Click());
  Popup& notice = *rig.refs.noticePopup;
  ASSERT_TRUE(rig.StepUntil([&] { return notice.IsShowing(); }, 5.0));
  EXPECT_TRUE(notice.yesButton->Click());
  const float x = popup.ArrowX();
  rig.Step(0.3);
  EXPECT_NE(popup.ArrowX(), x);  // swinging again
  ASSERT_TRUE(rig.StepUntil([&] { return popup.noThankButton->Object().ActiveInScene(); }, 5.0));
  EXPECT_TRUE(popup.noThankButton->Click());
  EXPECT_TRUE(rig.NextLevelAsked());
  EXPECT_EQ(rig.Coins(), 50);
}

TEST(WinPopup, TheFirstWinOfLevelOneGivesTheXRewardFreeWithNoOtherWayOut) {
  LevelEndRig rig(engine::LocalAdFill::Refuse);  // no video could be had
  rig.refs.levelManager->currentLevel = 2;       // the win has advanced it
  rig.refs.gameManager->coinLostInLevel = 30;
  rig.refs.uiManager->ShowWinLosePopup(true);
  WinPopup& popup = *rig.refs.winPopup;
  ASSERT_TRUE(rig.StepUntil([&] { return popup.botObj->ActiveSelf(); }, 2.0));
  EXPECT_FALSE(popup.videoIcon->ActiveSelf());
  EXPECT_TRUE(popup.handGraphic->ActiveSelf());
  rig.Step(5.0);
  EXPECT_FALSE(popup.noThankButton->Object().ActiveSelf());
  const int rate = popup.CurrentRateValue();
  EXPECT_TRUE(popup.moreRewardButton->Click());
  ASSERT_TRUE(rig.StepUntil([&] { return rig.NextLevelAsked(); }, 1.0));
  EXPECT_EQ(rig.Coins(), 30 * rate);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::FreeMoreRewardTutorial, 0), 1);
  EXPECT_TRUE(popup.videoIcon->ActiveSelf());
}

TEST(WinPopup, AWinAtAnotherLevelEndsTheFreeOffer) {
  LevelEndRig rig;
  rig.refs.levelManager->currentLevel = 3;
  rig.refs.uiManager->ShowWinLosePopup(true);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::FreeMoreRewardTutorial, 0), 1);
  EXPECT_TRUE(rig.refs.winPopup->videoIcon->ActiveSelf());
}

TEST(WinPopup, AWinWithADroppedEggPaysExactlyOneEgg) {
  LevelEndRig rig;
  rig.refs.gameManager->SpawnEgg({2.0f, 0.0f, 0.0f});
  rig.refs.gameManager->coinLostInLevel = 7;
  rig.refs.uiManager->ShowWinLosePopup(true);
  EXPECT_EQ(rig.Eggs(), 1);
  EXPECT_EQ(rig.Coins(), 7);
  EXPECT_EQ(rig.refs.winPopup->eggsPaid, 1);
  EXPECT_EQ(rig.refs.winPopup->lostEggText->Text(), "1<sprite name=egg>");
}

TEST(WinPopup, ClosingAWinThatReachedLevelFiveOrNineAsksForARating) {
  for (const int reached : {4, 5, 9}) {
    WonRig rig(10);
    rig.refs.levelManager->currentLevel = reached;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Popup().noThankButton->Object().ActiveInScene(); }, 6.0));
    EXPECT_TRUE(rig.Popup().noThankButton->Click());
    EXPECT_EQ(rig.refs.uiManager->ratePromptShown, reached == 4 ? 0 : 1) << reached;
  }
}

TEST(WinPopup, ALossPaysTheCoinsAndExactlyOneEggAndLeavesOnlyByReplay) {
  LevelEndRig rig;
  rig.store.SetInt(SavedKeyName::CurrentCoin, 10);
  rig.refs.gameManager->SetCurrentCoin(10);
  rig.refs.gameManager->coinLostInLevel = 42;
  rig.refs.gameManager->eggLostCount = 1;
  const int level = rig.store.GetInt(SavedKeyName::CurrentLevel, 1);
  rig.refs.uiManager->ShowWinLosePopup(false);
  WinPopup& popup = *rig.refs.winPopup;
  EXPECT_EQ(popup.titleText->Text(), "YOU DIED!");
  EXPECT_EQ(rig.Coins(), 52);
  EXPECT_EQ(rig.Eggs(), 1);
  EXPECT_TRUE(popup.lostEggText->Object().ActiveSelf());
  EXPECT_FALSE(popup.rewardBar->ActiveSelf());
  EXPECT_FALSE(popup.moreRewardButton->Click());
  EXPECT_TRUE(popup.replayButton->Click());
  EXPECT_TRUE(rig.NextLevelAsked());
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentLevel, 1), level);  // the same level again
  EXPECT_EQ(rig.Coins(), 52);
}

}  // namespace
}  // namespace game
