// Rect layout: canvas scaling to the screen, anchors that follow their edges
// through resizes, the safe area, and exact screen <-> local mapping through
// rotated, scaled and camera-placed parents.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/SafeAreaFitter.h"

namespace engine {
namespace {

using testing::ExpectNear;
using UiLayoutTest = testing::UiSceneTest;

// Places rects under a canvas, changes the screen, the safe area, a parent or the camera, and
// compares the results with positions worked out by hand. Screen rects and points are in pixels
// from the lower left, sizes and anchored positions in canvas units, and the canvas scale factor
// converts between them. Tests that leave the screen size alone run at 1920x1080, where the scale
// is 1 and the centre is (960, 540). ExpectRect compares the four parts one by one, so a failure
// shows which is off.
void ExpectRect(const Rect& actual, const Rect& expected, float eps = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

// One row of the scaling table: screen size in pixels, the blend (0 follows the width, 1 the
// height) and the expected pixels per canvas unit.
struct ScaleCase {
  int width;
  int height;
  float match;
  float scale;
};

class UiCanvasScaleTest : public UiLayoutTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UiCanvasScaleTest, ScaleFactorBlendsWidthAndHeightOnALogScaleAndTheCanvasCoversTheScreen) {
  const ScaleCase c = GetParam();
  Canvas& canvas = MakeCanvas();
  canvas.SetMatchWidthOrHeight(c.match);
  ui.GetScreen().SetSize(c.width, c.height);

  // At 2400x1080 the width is 1.25 times the reference 1920 and the height equals the reference
  // 1080. Match 0 gives 1.25, match 1 gives 1, and 0.5 gives their geometric mean, 1.118.
  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  ExpectNear(canvas.Size(), {static_cast<float>(c.width) / c.scale, static_cast<float>(c.height) / c.scale}, 1e-2f);
  ExpectRect(canvas.GetRectTransform().ScreenRect(),
             {0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)});
}

// 1280x720 has the reference's shape, so match makes no difference there. The portrait rows pull
// the two ratios far apart, 0.5625 against 1.778.
INSTANTIATE_TEST_SUITE_P(Screens, UiCanvasScaleTest,
                         ::testing::Values(ScaleCase{1920, 1080, 0.0f, 1.0f}, ScaleCase{2400, 1080, 0.0f, 1.25f},
                                           ScaleCase{2400, 1080, 1.0f, 1.0f},
                                           ScaleCase{2400, 1080, 0.5f, 1.1180340f},  // sqrt(1.25), not 1.125
                                           ScaleCase{1280, 720, 0.0f, 2.0f / 3.0f},
                                           ScaleCase{1280, 720, 1.0f, 2.0f / 3.0f},
                                           ScaleCase{1080, 1920, 0.0f, 0.5625f},
                                           ScaleCase{1080, 1920, 1.0f, 1920.0f / 1080.0f}));

TEST_F(UiLayoutTest, ConstantPixelSizeIgnoresTheReference) {
  Canvas& canvas = MakeCanvas();
  canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  canvas.SetConstantScaleFactor(2.0f);
  ui.GetScreen().SetSize(1000, 500);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
  ExpectNear(canvas.Size(), {500.0f, 250.0f});
}

TEST_F(UiLayoutTest, CornerAnchoredElementStaysInItsCornerThroughScreenChanges) {
  Canvas& canvas = MakeCanvas();
  RectTransform& badge = RectTransform::Create(scene, "Badge", &canvas.Object());
  // With anchors and pivot all at the upper right, the offset of -10 is the gap between the
  // badge's own corner and the screen's, in canvas units.
  badge.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  badge.SetPivot({1.0f, 1.0f});
  badge.SetSizeDelta({100.0f, 50.0f});
  badge.SetAnchoredPosition({-10.0f, -10.0f});

  struct Shape {
    int width;
    int height;
  };
  // 2400x1080 is reached from two different sizes and must give the same place both times, so
  // resizes may not build up drift.
  for (const Shape shape : {Shape{1920, 1080}, Shape{2400, 1080}, Shape{1280, 720}, Shape{2400, 1080}}) {
    SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
    ui.GetScreen().SetSize(shape.width, shape.height);
    const float s = canvas.ScaleFactor();
    const float w = static_cast<float>(shape.width);
    const float h = static_cast<float>(shape.height);
    // The left edge is the 10-unit gap plus the 100-unit width from the right, the lower edge 10
    // plus 50 from the top. At 1280x720 the scale is 2/3, so the badge starts at x 1206.7 and is
    // 66.7 wide.
    ExpectRect(badge.ScreenRect(), {w - 110.0f * s, h - 60.0f * s, 100.0f * s, 50.0f * s});
    ExpectNear(badge.AnchoredPosition(), {-10.0f, -10.0f});
  }
}

TEST_F(UiLayoutTest, StretchedChildrenFollowTheirParentsSizeAndGrandchildrenTheirEdges) {
  Canvas& canvas = MakeCanvas();
  RectTransform& panel = MakeRect(canvas.Object(), "Panel", {}, {400.0f, 200.0f});
  RectTransform& inner = RectTransform::Create(scene, "Inner", &panel.Object());
  inner.Stretch();
  inner.SetSizeDelta({-20.0f, -20.0f});  // a 10-unit margin all round
  RectTransform& corner = RectTransform::Create(scene, "Corner", &inner.Object());
  corner.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  corner.SetPivot({0.0f, 0.0f});
  corner.SetSizeDelta({10.0f, 10.0f});
  corner.SetAnchoredPosition({5.0f, 5.0f});

  ExpectNear(inner.Size(), {380.0f, 180.0f});
  // Inner's lower left corner is half its size from the screen centre, at (770, 450), and Corner
  // sits 5 units in from it.
  ExpectNear(corner.ScreenPosition(), {960.0f - 190.0f + 5.0f, 540.0f - 90.0f + 5.0f});

  panel.SetSizeDelta({600.0f, 300.0f});
  ExpectNear(inner.Size(), {580.0f, 280.0f});
  ExpectNear(inner.AnchoredPosition(), {0.0f, 0.0f});
  ExpectNear(corner.ScreenPosition(), {960.0f - 290.0f + 5.0f, 540.0f - 140.0f + 5.0f});
  ExpectNear(corner.AnchoredPosition(), {5.0f, 5.0f});

  // A pivot change keeps the anchored position: the rect moves, its children ride along.
  panel.SetPivot({0.0f, 0.0f});
  ExpectNear(panel.AnchoredPosition(), {0.0f, 0.0f});
  // The panel now starts at the screen centre and extends right and up, so Inner's 10-unit margin
  // and the offset of 5 give (975, 555).
  ExpectNear(corner.ScreenPosition(), {960.0f + 10.0f + 5.0f, 540.0f + 10.0f + 5.0f});
}

TEST_F(UiLayoutTest, AnchoredPositionIsMeasuredFromTheAnchorsInTheParentsRect) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect(canvas.Object(), "Parent", {}, {400.0f, 200.0f});
  parent.SetPivot({0.25f, 0.75f});  // parent rect spans x -100..300, y -150..50 locally
  RectTransform& child = RectTransform::Create(scene, "Child", &parent.Object());

  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchored;
    Vector2 local;  // expected local position (offset from the parent's pivot)
  };
  // The local position is that of the child's pivot. In the first row the anchor is the parent's
  // lower left, (-100, -150), and adding (10, 20) gives (-90, -130). In the last, the pivot takes
  // a quarter of the 400 width and half of the 200 height, so the reference point is (0, -50) and
  // the child lands at (3, -46).
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {10.0f, 20.0f}, {-90.0f, -130.0f}},
      {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {290.0f, 40.0f}},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, -50.0f}},
      // Stretched: the reference point is the pivot's share of the anchor span.
      {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.5f}, {3.0f, 4.0f}, {3.0f, -46.0f}},
  };
  for (const Case& c : cases) {
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.anchored);
    ExpectNear(child.GetTransform().LocalPosition().XY(), c.local);
    ExpectNear(child.AnchoredPosition(), c.anchored);
  }
}

TEST_F(UiLayoutTest, SafeAreaPanelMatchesTheSafeAreaAndFollowsItsChanges) {
  Canvas& canvas = MakeCanvas();
  ui.GetScreen().SetSize(2400, 1080);
  ui.GetScreen().SetSafeArea({100.0f, 0.0f, 2200.0f, 1080.0f});
  RectTransform& safe = RectTransform::Create(scene, "Safe", &canvas.Object());
  safe.Object().AddComponent<SafeAreaFitter>();
  RectTransform& button = RectTransform::Create(scene, "Button", &safe.Object());
  // Anchored to the middle of Safe's left edge, the button shows that children move with the
  // fitted panel: 100 + 20 x 1.25 = 125 pixels.
  button.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  button.SetPivot({0.0f, 0.5f});
  button.SetSizeDelta({50.0f, 50.0f});
  button.SetAnchoredPosition({20.0f, 0.0f});

  const float s = canvas.ScaleFactor();  // 1.25: width matched
  ExpectRect(safe.ScreenRect(), {100.0f, 0.0f, 2200.0f, 1080.0f});
  EXPECT_NEAR(button.ScreenRect().x, 100.0f + 20.0f * s, 1e-2f);

  ui.GetScreen().SetSafeArea({0.0f, 0.0f, 2300.0f, 1080.0f});
  // After a change a frame is stepped before the panel is read again, whereas the first fit above
  // is read without one.
  driver.Step();
  ExpectRect(safe.ScreenRect(), {0.0f, 0.0f, 2300.0f, 1080.0f});
  EXPECT_NEAR(button.ScreenRect().x, 20.0f * s, 1e-2f);

  // A new size means a new screen: the safe area is the whole of it until set again.
  ui.GetScreen().SetSize(1920, 1080);
  EXPECT_EQ(ui.GetScreen().SafeArea(), (Rect{0.0f, 0.0f, 1920.0f, 1080.0f}));
  driver.Step();
  ExpectRect(safe.ScreenRect(), {0.0f, 0.0f, 1920.0f, 1080.0f});
}

TEST_F(UiLayoutTest, SafeAreaIsClampedToTheScreen) {
  // The area is cut at the screen's edges: its y range of 10 to 2010 ends at 1080, which leaves a
  // height of 1070.
  ui.GetScreen().SetSafeArea({-50.0f, 10.0f, 3000.0f, 2000.0f});
  EXPECT_EQ(ui.GetScreen().SafeArea(), (Rect{0.0f, 10.0f, 1920.0f, 1070.0f}));
}

TEST_F(UiLayoutTest, ScreenPointsMapExactlyThroughRotatedAndScaledParents) {
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect(canvas.Object(), "Turned", {}, {10.0f, 10.0f});
  parent.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  RectTransform& child = MakeRect(parent.Object(), "Child", {50.0f, 0.0f}, {100.0f, 50.0f});

  // +x of the parent points up the screen, two pixels per unit.
  ExpectNear(child.ScreenPosition(), {960.0f, 640.0f});
  // Half of the child's 200-pixel length is 100, so 95 up is still inside. Half of its 100-pixel
  // thickness is 50, so 60 sideways is out and 45 is in.
  EXPECT_TRUE(child.ContainsScreenPoint({960.0f, 640.0f + 95.0f}));   // 100 wide -> 200 px along y
  EXPECT_FALSE(child.ContainsScreenPoint({960.0f + 60.0f, 640.0f}));  // 50 tall -> 100 px along x
  EXPECT_TRUE(child.ContainsScreenPoint({960.0f - 45.0f, 640.0f}));

  child.SetScreenPosition({1000.0f, 600.0f});
  ExpectNear(child.ScreenPosition(), {1000.0f, 600.0f});
  Vector2 local;
  // 20 pixels up the screen are 20 / 2 = 10 units along the child's own +x, measured from the
  // pivot just placed.
  child.ScreenToLocal({1000.0f, 600.0f + 20.0f}, local);
  ExpectNear(local, {10.0f, 0.0f});
}

TEST_F(UiLayoutTest, CameraCanvasGivesUiRealWorldPositionsAndFollowsTheCameraShake) {
  Camera2D& camera = MakeCamera(5.0f, {3.0f, 1.0f, -10.0f});
  Canvas& canvas = MakeCanvas();
  canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
  RectTransform& corner = RectTransform::Create(scene, "Corner", &canvas.Object());
  corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  corner.SetPivot({1.0f, 1.0f});
  corner.SetAnchoredPosition({0.0f, 0.0f});

  // The 5 given to the camera is half the view height in world units, and the 16:9 screen makes
  // half the width 8.89. The view's upper right corner is then (3 + 8.89, 1 + 5).
  const float halfWidth = 5.0f * 16.0f / 9.0f;
  ExpectNear(corner.GetTransform().Position(), {3.0f + halfWidth, 6.0f, 0.0f});
  ExpectNear(corner.ScreenPosition(), {1920.0f, 1080.0f});

  camera.SetShakeOffset({0.5f, -0.25f, 0.0f});
  // The camera has moved since the canvas was placed, so the canvases are synced before reading.
  // The world position shifts by the shake while the screen position stays put.
  ui.SyncCanvases();
  ExpectNear(corner.GetTransform().Position(), {3.5f + halfWidth, 5.75f, 0.0f});
  ExpectNear(corner.ScreenPosition(), {1920.0f, 1080.0f});
}

}  // namespace
}  // namespace engine
