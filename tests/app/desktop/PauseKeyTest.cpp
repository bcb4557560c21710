// Escape in the window presses the pause button as a finger would: it
// pauses a running level, presses continue on the pause popup, and does
// nothing while the countdown (or the input barrier) holds the game.
#include "app/desktop/PauseKey.h"

#include <gtest/gtest.h>

#include "game/ui/CountdownPause.h"
#include "game/ui/Pause.h"
#include "game/ui/ScreensRig.h"

namespace app {
namespace {

TEST(PauseKey, EscapePausesContinuesAndWaitsOutTheCountdown) {
  engine::MemoryStore store;
  testsupport::GunShopRig rig(store);
  EXPECT_FALSE(PressPauseKey(rig.refs)) << "the home screen has no pause";
  ASSERT_TRUE(testsupport::PlayIntoRunningLevel(rig));

  rig.refs.uiManager->ShowBarrier();
  EXPECT_FALSE(PressPauseKey(rig.refs));
  rig.refs.uiManager->DisableBarrier();

  ASSERT_TRUE(PressPauseKey(rig.refs));
  EXPECT_TRUE(rig.refs.pausePopup->IsShowing());
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 0.0f);
  ASSERT_TRUE(PressPauseKey(rig.refs));
  EXPECT_FALSE(rig.refs.pausePopup->IsShowing());
  EXPECT_TRUE(rig.refs.countdownPause->IsShowing());
  EXPECT_FALSE(PressPauseKey(rig.refs)) << "the countdown keeps its frozen time";
  EXPECT_FALSE(rig.refs.pausePopup->IsShowing());
  rig.Step(3.1);
  EXPECT_EQ(rig.scene.GetTime().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace app
