// The revival offer counts down in real time while the game is frozen, and
// the countdown waits for the revive button's video: a video that ends after
// the countdown would have run out revives the train, and the level is not
// lost as well. Running out, or the close button, gives up once.
#include "game/ui/Revival.h"

#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "game/ui/LevelEndRig.h"
#include "game/ui/Popup.h"
#include "game/ui/WinPopup.h"

namespace game {
namespace {

using testsupport::LevelEndRig;

// The train is down with its revival unused: the offer is open, time frozen.
struct DownRig : LevelEndRig {
  explicit DownRig(engine::LocalAdFill fill = engine::LocalAdFill::Grant) : LevelEndRig(fill) {
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
    scene.GetTime().SetTimeScale(0.0f);
    refs.uiManager->ShowRevivePopup();
  }
  Revival& Offer() { return *refs.revival; }
};

TEST(Revival, TheCountdownStandsStillWhileTheVideoPlaysSoALateVideoRevivesAndNothingIsLost) {
  DownRig rig;
  Revival& offer = rig.Offer();
  ASSERT_EQ(offer.CurrentState(), Revival::State::Counting);
  const int length = offer.delayLoseTime;
  // Pressed with the countdown all but out; the video (2 s) ends well after it would have.
  rig.Step(Revival::kStartDelay + length - 0.3);
  EXPECT_LE(offer.SecondsLeft(), 1);
  EXPECT_EQ(offer.CurrentState(), Revival::State::Counting);
  EXPECT_TRUE(offer.watchAdsButton->Click());
  EXPECT_EQ(offer.CurrentState(), Revival::State::Watching);
  rig.Step(1.0);
  EXPECT_EQ(offer.CurrentState(), Revival::State::Watching);
  EXPECT_EQ(rig.refs.uiManager->losePopupShown, 0);
  ASSERT_TRUE(rig.StepUntil([&] { return offer.CurrentState() == Revival::State::Revived; }, 3.0));
  EXPECT_TRUE(rig.refs.gameManager->isReviveShown);
  EXPECT_FALSE(offer.IsShowing());
  rig.Step(6.0);
  EXPECT_EQ(rig.refs.uiManager->losePopupShown, 0);
  EXPECT_EQ(rig.refs.uiManager->countdownShown, 1);
}

TEST(Revival, RunningOutGivesUpOnceAndOpensTheLoseForm) {
  DownRig rig;
  rig.Step(Revival::kStartDelay + rig.Offer().delayLoseTime + 0.2);
  EXPECT_EQ(rig.Offer().CurrentState(), Revival::State::GivenUp);
  EXPECT_EQ(rig.refs.uiManager->losePopupShown, 1);
  EXPECT_FALSE(rig.refs.winPopup->IsWin());
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
  // Buttons of a finished offer do nothing.
  EXPECT_FALSE(rig.Offer().watchAdsButton->Click());
  rig.Offer().OnWatchAds();
  rig.Offer().OnClose();
  rig.Step(1.0);
  EXPECT_EQ(rig.refs.uiManager->losePopupShown, 1);
  EXPECT_FALSE(rig.refs.gameManager->isReviveShown);
}

TEST(Revival, WithNoVideoTheCountdownGoesOnAfterTheNoticeAndTheLevelIsLost) {
  DownRig rig(engine::LocalAdFill::Refuse);
  Revival& offer = rig.Offer();
  rig.Step(Revival::kStartDelay + 0.5);
  EXPECT_TRUE(offer.watchAdsButton->Click());
  EXPECT_EQ(offer.CurrentState(), Revival::State::Watching);
  EXPECT_TRUE(rig.refs.adsManager->IsRequestInFlight());
  EXPECT_TRUE(rig.refs.adsManager->isLoadingPanelShown);
  Popup& notice = *rig.refs.noticePopup;
  ASSERT_TRUE(rig.StepUntil([&] { return notice.IsShowing(); }, 4.0));
  const int left = offer.SecondsLeft();
  EXPECT_EQ(left, offer.delayLoseTime);  // stood still through the wait
  EXPECT_TRUE(notice.yesButton->Click());
  EXPECT_EQ(offer.CurrentState(), Revival::State::Counting);
  ASSERT_TRUE(rig.StepUntil([&] { return offer.CurrentState() == Revival::State::GivenUp; },
                            static_cast<double>(offer.delayLoseTime) + 1.0));
  EXPECT_EQ(rig.refs.uiManager->losePopupShown, 1);
  EXPECT_FALSE(rig.refs.gameManager->isReviveShown);
}

TEST(Revival, TheCloseButtonGivesUpAtOnce) {
  DownRig rig;
  EXPECT_TRUE(rig.Offer().closeButton->Click());
  EXPECT_EQ(rig.Offer().CurrentState(), Revival::State::GivenUp);
  EXPECT_EQ(rig.refs.uiManager->losePopupShown, 1);
}

}  // namespace
}  // namespace game
