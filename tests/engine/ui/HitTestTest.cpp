// Which element a touch hits: draw order (siblings, sibling moves, draw-order
// overrides, canvases), canvas groups, masks, inactive objects and raycast
// flags; and the draw list the renderer gets.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiText.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using UiHitTestTest = testing::UiSceneTest;

// Builds small UI scenes and asserts which scene object a raycast returns at a screen point, then
// checks the list of items handed to the renderer. HitAt keeps just the object of the raycast
// result, so a miss compares equal to nullptr. The rects are mostly centred and overlapping, which
// leaves the rule under test to pick the winner. The hit tests change a setting and cast again
// with no frame step between, so they rely on the call seeing current state.
SceneObject* HitAt(UiInput& input, const Vector2& screen) { return input.Raycast(screen).object; }

TEST_F(UiHitTestTest, LaterSiblingsAndTheirChildrenDrawOnTopUnlessMoved) {
  Canvas& canvas = MakeCanvas();
  UiImage& back = MakeImage(canvas.Object(), "Back", {}, {200.0f, 200.0f});
  UiImage& front = MakeImage(canvas.Object(), "Front", {}, {200.0f, 200.0f});
  // BackChild spans x 55 to 105 from the centre and Front reaches 100, so the point at 80 lies in
  // both. The centre lies outside BackChild, so the two points can give different answers.
  UiImage& backChild = MakeImage(back.Object(), "BackChild", {80.0f, 0.0f}, {50.0f, 50.0f});

  EXPECT_EQ(HitAt(input, Center()), &front.Object());
  EXPECT_EQ(HitAt(input, Center({80.0f, 0.0f})), &front.Object());  // a child is drawn with its parent

  front.GetRectTransform().SetAsFirstSibling();
  EXPECT_EQ(HitAt(input, Center()), &back.Object());
  EXPECT_EQ(HitAt(input, Center({80.0f, 0.0f})), &backChild.Object());

  front.GetRectTransform().SetAsLastSibling();
  EXPECT_EQ(HitAt(input, Center()), &front.Object());
}

TEST_F(UiHitTestTest, ADrawOrderOverrideLiftsASubtreeAboveItsCanvasAndCanvasesSortByOrder) {
  Canvas& low = MakeCanvas("Low", 0);
  Canvas& high = MakeCanvas("High", 5);
  UiImage& counter = MakeImage(low.Object(), "Counter", {}, {100.0f, 100.0f});
  UiImage& popup = MakeImage(high.Object(), "Popup", {}, {400.0f, 400.0f});
  EXPECT_EQ(HitAt(input, Center()), &popup.Object());

  // Order 10 beats the popup canvas's 5, although Counter still belongs to the canvas with order
  // 0.
  DrawOrder& order = counter.Object().AddComponent<DrawOrder>(true, 10);
  EXPECT_EQ(HitAt(input, Center()), &counter.Object());
  order.SetSortingOrder(4);
  EXPECT_EQ(HitAt(input, Center()), &popup.Object());
  order.SetSortingOrder(5);  // a tie with the popup's canvas: the one enabled first stays below
  EXPECT_EQ(HitAt(input, Center()), &popup.Object());
  // Without the override Counter falls back to Low's order 0, which wins once High drops to -1.
  order.SetOverrideSorting(false);
  high.SetSortingOrder(-1);
  EXPECT_EQ(HitAt(input, Center()), &counter.Object());
}

TEST_F(UiHitTestTest, OverlayCanvasesAreAboveCameraCanvases) {
  MakeCamera();
  // The orders are set against the expected result, 100 for the camera canvas and -100 for the
  // overlay, so the overlay can win only if render mode counts before sorting order.
  Canvas& world = MakeCanvas("CameraCanvas", 100);
  world.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
  Canvas& overlay = MakeCanvas("Overlay", -100);
  UiImage& inCamera = MakeImage(world.Object(), "InCamera", {}, {100.0f, 100.0f});
  UiImage& onTop = MakeImage(overlay.Object(), "OnTop", {}, {100.0f, 100.0f});
  EXPECT_EQ(HitAt(input, Center()), &onTop.Object());
  onTop.Object().SetActive(false);
  EXPECT_EQ(HitAt(input, Center()), &inCamera.Object());
}

TEST_F(UiHitTestTest, TouchesPassThroughWhatCannotTakeThem) {
  Canvas& canvas = MakeCanvas();
  UiImage& below = MakeImage(canvas.Object(), "Below", {}, {400.0f, 400.0f});
  SceneObject& popup = MakeRect(canvas.Object(), "Popup", {}, {400.0f, 400.0f}).Object();
  UiImage& cover = MakeImage(popup, "Cover", {}, {300.0f, 300.0f});
  CanvasGroup& group = popup.AddComponent<CanvasGroup>();

  EXPECT_EQ(HitAt(input, Center()), &cover.Object());

  // Every switch that lets the touch through is set back before the next is tried, so a hit on
  // Below has a single cause. Alpha alone stays at 0, which does not affect the later hits on
  // Cover.
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt(input, Center()), &below.Object());
  group.SetBlocksRaycasts(true);

  group.SetAlpha(0.0f);  // invisible is not the same as absent
  EXPECT_EQ(HitAt(input, Center()), &cover.Object());

  cover.SetRaycastTarget(false);
  EXPECT_EQ(HitAt(input, Center()), &below.Object());
  cover.SetRaycastTarget(true);

  cover.SetEnabled(false);
  EXPECT_EQ(HitAt(input, Center()), &below.Object());
  cover.SetEnabled(true);

  popup.SetActive(false);
  EXPECT_EQ(HitAt(input, Center()), &below.Object());
  popup.SetActive(true);

  UiText& label = MakeRect(canvas.Object(), "Label", {}, {400.0f, 400.0f}).Object().AddComponent<UiText>("Hi");
  EXPECT_EQ(HitAt(input, Center()), &cover.Object());  // texts take no touches by default
  label.SetRaycastTarget(true);
  EXPECT_EQ(HitAt(input, Center()), &label.Object());
}

TEST_F(UiHitTestTest, ABarrierWithoutHandlersSwallowsTouches) {
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas.Object(), "Button", {}, {100.0f, 100.0f}, &clicks);
  // Created after the button, the stretched barrier is drawn over it. The tap goes to the topmost
  // hit and does not fall through to the button, even though the barrier has no handler.
  RectTransform& barrier = RectTransform::Create(scene, "Barrier", &canvas.Object());
  barrier.Stretch();
  barrier.Object().AddComponent<UiImage>().SetAlpha(0.0f);
  input.Tap(Center());
  EXPECT_EQ(clicks, 0);
  barrier.Object().SetActive(false);
  input.Tap(Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTestTest, MasksClipTouchesToTheirRect) {
  Canvas& canvas = MakeCanvas();
  RectTransform& viewport = MakeRect(canvas.Object(), "Viewport", {}, {200.0f, 100.0f});
  viewport.Object().AddComponent<RectMask>();
  // Wide reaches 300 units to each side but the mask only 100. The point at 150 is inside Wide's
  // own rect, so the miss comes from the mask; Viewport has no graphic to hit instead.
  UiImage& wide = MakeImage(viewport.Object(), "Wide", {}, {600.0f, 50.0f});
  EXPECT_EQ(HitAt(input, Center({90.0f, 0.0f})), &wide.Object());
  EXPECT_EQ(HitAt(input, Center({150.0f, 0.0f})), nullptr);  // drawn past the viewport: clipped
}

TEST_F(UiHitTestTest, DrawListCarriesGroupAlphaClipAndScreenCorners) {
  Canvas& canvas = MakeCanvas();
  canvas.SetMatchWidthOrHeight(1.0f);
  ui.GetScreen().SetSize(2400, 1080);  // scale 1: canvas 2400 wide
  SceneObject& outer = MakeRect(canvas.Object(), "Outer", {}, {800.0f, 400.0f}).Object();
  outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  outer.AddComponent<RectMask>();
  SceneObject& inner = MakeRect(outer, "Inner", {}, {100.0f, 100.0f}).Object();
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.SetAlpha(0.5f);
  UiImage& image = MakeImage(inner, "Image", {10.0f, 20.0f}, {40.0f, 30.0f});
  Color color = image.GetColor();
  color.a = 0.8f;
  image.SetColor(color);

  std::vector<UiDrawItem> items;
  ui.BuildUiDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  const UiDrawItem& item = items[0];
  EXPECT_EQ(item.graphic, &image);
  EXPECT_EQ(item.canvas, &canvas);
  // The image's own alpha is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(item.alpha, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.8f * 0.25f);
  EXPECT_TRUE(item.isClipped);
  // The clip is Outer's rect in pixels, 800 x 400 from (800, 340); Inner is smaller but has no
  // mask.
  EXPECT_EQ(item.clip, (Rect{1200.0f - 400.0f, 540.0f - 200.0f, 800.0f, 400.0f}));
  // Corner 0 is the lower left and corner 2 the upper right: (1190, 545) and (1230, 575) around a
  // centre at (1210, 560).
  testing::ExpectNear(item.corners[0], {1200.0f + 10.0f - 20.0f, 540.0f + 20.0f - 15.0f});
  testing::ExpectNear(item.corners[2], {1200.0f + 10.0f + 20.0f, 540.0f + 20.0f + 15.0f});

  // Takes Outer's 0.5 out of the product and leaves Inner's own: 0.8 x 0.5 = 0.4.
  innerGroup.SetIgnoreParentGroups(true);
  ui.BuildUiDrawList(items);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.8f * 0.5f);
}

TEST_F(UiHitTestTest, DrawingAndTappingAFullScreenAllocateNothingOnceWarm) {
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  for (int row = 0; row < 8; ++row) {
    SceneObject& panel = MakeRect(canvas.Object(), "Row", {0.0f, -400.0f + 100.0f * row}, {1800.0f, 90.0f}).Object();
    panel.AddComponent<CanvasGroup>();
    panel.AddComponent<RectMask>();
    for (int column = 0; column < 8; ++column) {
      UiButton& button = MakeButton(panel, "Button", {-800.0f + 200.0f * column, 0.0f}, {180.0f, 80.0f}, &clicks);
      MakeRect(button.Object(), "Label", {}, {160.0f, 60.0f}).Object().AddComponent<UiText>("Use");
    }
  }
  std::vector<UiDrawItem> items;
  // One full round before counting: the vector grows to its 128 items here, and first-time
  // allocations of a tap and a frame step stay out of the count.
  ui.BuildUiDrawList(items);
  input.Tap(Center({-800.0f, -400.0f}));
  driver.Step();
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 120; ++frame) {
    input.Tap(Center({-800.0f + 200.0f * (frame % 8), -400.0f + 100.0f * (frame % 5)}));
    driver.Step();
    ui.BuildUiDrawList(items);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // 64 buttons and 64 labels give 128 items; the 120 counted taps and the warm-up tap give 121
  // clicks.
  EXPECT_EQ(items.size(), 128u);
  EXPECT_EQ(clicks, 121);
}

}  // namespace
}  // namespace engine
