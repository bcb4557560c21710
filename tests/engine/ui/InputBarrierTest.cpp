// The input barrier stops a press whichever way it comes: a finger through
// the router, or a direct Click as the bot and the tests press. What is drawn
// above the barrier keeps taking presses both ways, and a barrier that is
// switched off or draws nothing stops nothing.
#include "engine/ui/InputBarrier.h"

#include "engine/ui/DrawOrder.h"
#include "UiTestSupport.h"

namespace engine::testing {
namespace {

class InputBarrierTest : public UiSceneTest {
 protected:
  SceneObject& MakeBarrier(SceneObject& parent, int order) {
    RectTransform& rect = RectTransform::Create(scene, "Barrier", &parent);
    rect.Stretch();
    rect.Object().AddComponent<DrawOrder>(true, order);
    rect.Object().AddComponent<UiImage>().SetAlpha(0.0f);
    rect.Object().AddComponent<InputBarrier>();
    return rect.Object();
  }
};

TEST_F(InputBarrierTest, APressUnderTheBarrierReachesNothingByFingerOrByClick) {
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  UiButton& button = MakeButton(canvas.Object(), "Button", {}, {100.0f, 100.0f}, &clicks);
  SceneObject& barrier = MakeBarrier(canvas.Object(), 50);

  input.Tap(Center());
  EXPECT_FALSE(button.Click());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(InputBarrier::Covers(button.Object()));

  barrier.SetActive(false);
  input.Tap(Center());
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputBarrierTest, WhatIsDrawnAboveTheBarrierStillTakesPresses) {
  Canvas& canvas = MakeCanvas();
  int under = 0;
  int over = 0;
  UiButton& low = MakeButton(canvas.Object(), "Low", {-300.0f, 0.0f}, {100.0f, 100.0f}, &under);
  MakeBarrier(canvas.Object(), 10);
  UiButton& high = MakeButton(canvas.Object(), "High", {300.0f, 0.0f}, {100.0f, 100.0f}, &over);
  high.Object().AddComponent<DrawOrder>(true, 20);

  input.Tap(Center({300.0f, 0.0f}));
  EXPECT_TRUE(high.Click());
  EXPECT_EQ(over, 2);
  input.Tap(Center({-300.0f, 0.0f}));
  EXPECT_FALSE(low.Click());
  EXPECT_EQ(under, 0);
}

TEST_F(InputBarrierTest, ABarrierThatDrawsNothingOrAButtonWithNoGraphic) {
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  UiButton& button = MakeButton(canvas.Object(), "Button", {}, {100.0f, 100.0f}, &clicks);
  SceneObject& barrier = MakeBarrier(canvas.Object(), 50);
  // Its image switched off: no finger is stopped, so no click is either.
  barrier.GetComponent<UiImage>()->SetEnabled(false);
  EXPECT_TRUE(button.Click());
  barrier.GetComponent<UiImage>()->SetEnabled(true);
  // A button nothing draws cannot be reached by a finger under a barrier.
  SceneObject& bare = MakeRect(canvas.Object(), "Bare", {}, {10.0f, 10.0f}).Object();
  UiButton& hidden = bare.AddComponent<UiButton>();
  EXPECT_FALSE(hidden.Click());
  barrier.SetActive(false);
  EXPECT_TRUE(hidden.Click());
}

}  // namespace
}  // namespace engine::testing
