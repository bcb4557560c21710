// Tweens bound to UI and world-drawing components: they animate the value
// and die with the component's object.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

// Runs tweens on UI and sprite components and checks their values partway, at the end and after
// their object is destroyed. Each test starts tweens through UiTweens on the scene's own manager,
// then moves time on with the driver. Nothing changes until the driver steps, so the checks depend
// on how much time has passed.
class UiTweensTest : public testing::UiSceneTest {
 protected:
  UiTweensTest() : canvas(MakeCanvas()) {}
  Canvas& canvas;
  TweenManager& tweens = scene.Tweens();
};

TEST_F(UiTweensTest, FadesAndFillsMoveTheirValuesOverTime) {
  UiImage& image = MakeImage(canvas.Object(), "Image", {}, {10.0f, 10.0f});
  CanvasGroup& group = image.Object().AddComponent<CanvasGroup>();
  SpriteRenderer& sprite = scene.CreateObject("Sprite").AddComponent<SpriteRenderer>();
  image.SetFillAmount(1.0f);
  UiTweens::Fade(tweens, image, 0.0f, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(tweens, group, 0.5f, 0.5f).SetEase(Ease::Linear);
  UiTweens::Fade(tweens, sprite, 0.0f, 0.5f).SetEase(Ease::Linear);
  UiTweens::FillAmount(tweens, image, 0.2f, 0.5f).SetEase(Ease::Linear);
  // Half of the 0.5 seconds: a fade from 1 to 0 is at 0.5, the group from 1 to 0.5 at 0.75, and
  // the fill from 1 to 0.2 at 0.6. The tolerances allow for time moving in whole frames.
  driver.StepSeconds(0.25);
  EXPECT_NEAR(image.Alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(group.Alpha(), 0.75f, 0.01f);
  EXPECT_NEAR(sprite.Alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(image.FillAmount(), 0.6f, 0.02f);
  // 0.55 seconds in total, past the end, so the values must equal their targets exactly.
  driver.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.2f);
  EXPECT_NEAR(image.EffectiveAlpha(), 0.0f, 1e-6f);
}

TEST_F(UiTweensTest, TweensDieWithTheirObject) {
  UiImage& image = MakeImage(canvas.Object(), "Image", {}, {10.0f, 10.0f});
  int completes = 0;
  UiTweens::FillAmount(tweens, image, 0.0f, 1.0f).SetId("fill").OnComplete([&completes] { ++completes; });
  EXPECT_TRUE(tweens.IsActive(image.Object()));
  driver.Step();
  scene.Destroy(image.Object());
  driver.Step();
  // Looked up by id, because the image's object is no longer there to ask about.
  EXPECT_FALSE(tweens.IsActive("fill"));
  // Longer than the one-second tween, so a surviving tween would have completed and been counted.
  driver.StepSeconds(1.5);
  EXPECT_EQ(completes, 0);
}

TEST_F(UiTweensTest, RectsGrowAndSlideWithTheirAnchorsKept) {
  RectTransform& frame = MakeRect(canvas.Object(), "Frame", {}, {0.0f, 0.0f});
  RectTransform& corner = RectTransform::Create(scene, "Corner", &frame.Object());
  // Both anchors sit at the parent's upper right corner, so with a zero offset the child follows
  // that corner as the frame changes.
  corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  corner.SetAnchoredPosition({0.0f, 0.0f});
  UiTweens::SizeDelta(tweens, frame, {450.0f, 450.0f}, 0.5f).SetEase(Ease::Linear);
  UiTweens::AnchoredPosition(tweens, frame, {100.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  driver.StepSeconds(0.6);
  testing::ExpectNear(frame.Size(), {450.0f, 450.0f});
  testing::ExpectNear(frame.AnchoredPosition(), {100.0f, 0.0f});
  // Half of 450 is 225, plus the slide of 100 in x, giving 325 and 225 from the centre, or the
  // screen point (1285, 765).
  testing::ExpectNear(corner.ScreenPosition(), Center({100.0f + 225.0f, 225.0f}));
}

}  // namespace
}  // namespace engine
