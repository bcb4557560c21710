// The pause button freezes the game clock and opens the pause popup; its
// continue runs the 3-2-1 countdown on the real clock (3, 2, 1 with the last
// one's own beep) and play resumes three seconds after the press, not at
// once. Its exit asks for the confirmation; cancel comes back to the pause,
// exit leaves through the loading screen for the home screen, the level not
// played at once.
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/ScreenName.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CountdownPause.h"
#include "game/ui/InGamePopup.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupMessages.h"
#include "game/ui/ScreensRig.h"

namespace game {
namespace {

using testsupport::GunShopRig;

struct PausedRig {
  PausedRig() : rig(store) {
    running = testsupport::PlayIntoRunningLevel(rig);
    if (running) {
      pressed = rig.refs.inGameScreen->pauseButton->Click();
    }
  }
  engine::Time& Time() { return rig.scene.GetTime(); }
  int Plays(SingleSoundFx id) const { return rig.refs.soundManager->PlayCount(id); }

  engine::MemoryStore store;
  GunShopRig rig;
  bool running = false;
  bool pressed = false;
};

TEST(Pause, ThePauseFreezesTheGameClockAndTheCountdownResumesOnRealTime) {
  PausedRig p;
  ASSERT_TRUE(p.running);
  ASSERT_TRUE(p.pressed);
  Pause& pause = *p.rig.refs.pausePopup;
  EXPECT_TRUE(pause.IsShowing());
  EXPECT_EQ(p.Time().TimeScale(), 0.0f);
  EXPECT_EQ(p.rig.refs.uiManager->pausePopupShown, 1);
  EXPECT_TRUE(p.rig.refs.adsManager->IsBannerShown());
  const double gameTime = p.Time().TimeSinceStart();
  p.rig.Step(2.0);
  EXPECT_DOUBLE_EQ(p.Time().TimeSinceStart(), gameTime) << "nothing runs on game time while paused";

  const int normal = p.Plays(SingleSoundFx::CountdownNormal);
  const int last = p.Plays(SingleSoundFx::CountdownLast);
  ASSERT_TRUE(pause.continueButton->Click());
  EXPECT_FALSE(pause.IsShowing());
  EXPECT_FALSE(p.rig.refs.adsManager->IsBannerShown());
  CountdownPause& countdown = *p.rig.refs.countdownPause;
  ASSERT_TRUE(countdown.IsShowing());
  struct Beat {
    double after;  // real seconds since continue
    int shown;     // 0: hidden, play resumed
    int normalBeeps, lastBeeps;
  };
  const Beat beats[] = {{0.0, 3, 1, 0}, {0.9, 3, 1, 0}, {1.1, 2, 2, 0}, {2.1, 1, 2, 1}, {2.9, 1, 2, 1}, {3.1, 0, 2, 1}};
  double at = 0.0;
  for (const Beat& beat : beats) {
    p.rig.Step(beat.after - at);
    at = beat.after;
    SCOPED_TRACE(beat.after);
    EXPECT_EQ(countdown.Current(), beat.shown);
    EXPECT_EQ(p.Plays(SingleSoundFx::CountdownNormal) - normal, beat.normalBeeps);
    EXPECT_EQ(p.Plays(SingleSoundFx::CountdownLast) - last, beat.lastBeeps);
    if (beat.shown > 0) {
      EXPECT_EQ(p.Time().TimeScale(), 0.0f);
      EXPECT_DOUBLE_EQ(p.Time().TimeSinceStart(), gameTime);
    }
  }
  EXPECT_FALSE(countdown.IsShowing());
  EXPECT_EQ(p.Time().TimeScale(), 1.0f);
  p.rig.Step(0.5);
  EXPECT_GT(p.Time().TimeSinceStart(), gameTime);
}

TEST(Pause, ExitAsksFirstCancelComesBackAndExitGoesHomeAskingForTheLoadingNotPlayed) {
  PausedRig p;
  ASSERT_TRUE(p.running && p.pressed);
  Pause& pause = *p.rig.refs.pausePopup;
  Popup& confirm = *p.rig.refs.noticePopup;
  ASSERT_TRUE(pause.exitLevelButton->Click());
  EXPECT_FALSE(pause.IsShowing());
  ASSERT_TRUE(confirm.IsShowing());
  EXPECT_EQ(confirm.Title(), "Exit Level");
  EXPECT_EQ(confirm.Message(), PopupMessages::ExitGameContent);
  EXPECT_EQ(confirm.yesText->Text(), "Exit level");
  EXPECT_EQ(confirm.noText->Text(), "Cancel");

  ASSERT_TRUE(confirm.noButton->Click());
  EXPECT_FALSE(confirm.IsShowing());
  EXPECT_TRUE(pause.IsShowing());
  EXPECT_EQ(p.Time().TimeScale(), 0.0f);
  EXPECT_FALSE(p.rig.refs.uiManager->loadingUi->IsShowing());

  ASSERT_TRUE(pause.exitLevelButton->Click());
  ASSERT_TRUE(confirm.yesButton->Click());
  EXPECT_FALSE(confirm.IsShowing());
  EXPECT_FALSE(pause.IsShowing());
  EXPECT_EQ(p.Time().TimeScale(), 1.0f);
  const LoadingUi& loading = *p.rig.refs.uiManager->loadingUi;
  EXPECT_TRUE(loading.IsShowing());
  EXPECT_FALSE(loading.isPlayImmediate);
  EXPECT_EQ(p.rig.refs.gameManager->screenName, ScreenName::Home);
  for (const BaseEnemy* enemy : p.rig.refs.enemyPooling->enemies) {
    EXPECT_FALSE(enemy->Object().ActiveSelf()) << "every enemy back in its pool";
  }
  // The loading ends on the home screen, with nothing of the level going on behind it.
  ASSERT_TRUE(p.rig.StepUntil([&] { return !loading.IsShowing(); }, 20.0));
  EXPECT_TRUE(p.rig.refs.uiManager->IsHomeShown());
  const int turnsBefore = p.rig.refs.levelManager->turnIndex;
  p.rig.Step(5.0);
  EXPECT_EQ(p.rig.refs.levelManager->turnIndex, turnsBefore);
  EXPECT_TRUE(p.rig.refs.uiManager->IsHomeShown());
}

}  // namespace
}  // namespace game
