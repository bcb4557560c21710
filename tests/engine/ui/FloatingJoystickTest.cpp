// The floating joystick: where its base appears, what direction it reports
// while dragged, release, the tutorial's virtual touches, touch targets on
// and off, and the game's hook for placing the base.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/FloatingJoystick.h"

namespace engine {
namespace {

using testing::ExpectNear;

// Places the base 300 pixels right of the finger, as a game rule might.
class OffsetJoystick : public FloatingJoystick {
 protected:
  // Asked for a press that brings no base of its own; both points are in screen pixels. The finger
  // then starts 300 to the left of the base, well past the stick's reach of 100.
  Vector2 BaseScreenPositionForPress(const Vector2& press) override { return press + Vector2{300.0f, 0.0f}; }
};

// Takes the joystick class as a parameter, so the plain stick and one with its own placement rule
// are tested on the same set of objects.
template <typename Joystick = FloatingJoystick>
class JoystickTestBase : public testing::UiSceneTest {
 protected:
  JoystickTestBase()
      : canvas(MakeCanvas()),
        area(RectTransform::Create(scene, "Joystick", &canvas.Object())),
        background(MakeRect(area.Object(), "Background", {}, {200.0f, 200.0f})),
        handle(MakeRect(background.Object(), "Handle", {}, {80.0f, 80.0f})),
        joystick(area.Object().AddComponent<Joystick>()) {
    // The area fills the canvas, so a press anywhere on the screen can start the stick.
    area.Stretch();
    // The image is there to receive touches, not to be seen: with alpha 0 it draws nothing visible
    // but is still hit.
    area.Object().AddComponent<UiImage>().SetAlpha(0.0f);
    background.Object().AddComponent<UiImage>();
    handle.Object().AddComponent<UiImage>();
    joystick.SetGraphics(&background, &handle);
  }

  // The constructor builds these from one another: the area needs the canvas, the background the
  // area, the handle the background. Members are initialised in the order they are declared, so
  // this order must stay.
  Canvas& canvas;
  RectTransform& area;
  RectTransform& background;
  RectTransform& handle;
  Joystick& joystick;
  const Vector2 q{500.0f, 300.0f};
};

using UiJoystickTest = JoystickTestBase<>;

TEST_F(UiJoystickTest, TheBaseAppearsAtThePressAndTheHandleFollowsWithinRange) {
  // SetGraphics in the fixture has already hidden the base; it shows just while the stick is
  // pressed.
  EXPECT_FALSE(background.Object().ActiveSelf());
  joystick.Press(q);
  EXPECT_TRUE(background.Object().ActiveInScene());
  ExpectNear(background.ScreenPosition(), q);
  EXPECT_TRUE(joystick.IsPressed());
  EXPECT_FALSE(joystick.HasInput());  // resting on the centre does not aim
  ExpectNear(joystick.Direction(), {0.0f, 0.0f});

  // Full deflection is half the background's width, 100 pixels, so 50 gives 0.5 and the handle
  // moves along with the finger.
  joystick.Drag(q + Vector2{50.0f, 0.0f});
  EXPECT_TRUE(joystick.HasInput());
  ExpectNear(joystick.Direction(), {0.5f, 0.0f});
  ExpectNear(handle.AnchoredPosition(), {50.0f, 0.0f});

  // The offset is 500 long; scaled to length 1 it is (0.6, 0.8), which puts the handle at (60,
  // 80).
  joystick.Drag(q + Vector2{300.0f, 400.0f});  // far out: a unit vector
  EXPECT_NEAR(joystick.Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(joystick.Vertical(), 0.8f, 1e-5f);
  ExpectNear(handle.AnchoredPosition(), {60.0f, 80.0f});
  ExpectNear(background.ScreenPosition(), q);  // the base stays put

  // Changes how far the handle is drawn from the centre, not the reported direction: the input is
  // still a full -1 while the handle stops at 50. It also takes effect in the middle of a press.
  joystick.handleRange = 0.5f;
  joystick.Drag(q + Vector2{0.0f, -500.0f});
  ExpectNear(joystick.Direction(), {0.0f, -1.0f});
  ExpectNear(handle.AnchoredPosition(), {0.0f, -50.0f});

  joystick.Release();
  EXPECT_FALSE(joystick.IsPressed());
  EXPECT_FALSE(joystick.HasInput());
  ExpectNear(joystick.Direction(), {0.0f, 0.0f});
  ExpectNear(handle.AnchoredPosition(), {0.0f, 0.0f});
  EXPECT_FALSE(background.Object().ActiveSelf());
}

// Offsets are divided by the reach of 100, so 30 pixels are 0.3. That value is reported as it is,
// not stretched to start from 0 at the edge of the dead zone.
TEST_F(UiJoystickTest, DeadZoneAndAxisOptionsShapeTheInput) {
  struct Case {
    float deadZone;
    JoystickAxis axis;
    // In the last case x is dropped before the length is limited. Limiting (5, -0.5) first would
    // leave y near -0.1 and not -0.5.
    Vector2 offset;
    Vector2 input;
  };
  const Case cases[] = {
      {0.2f, JoystickAxis::Both, {10.0f, 0.0f}, {0.0f, 0.0f}},
      {0.2f, JoystickAxis::Both, {20.0f, 0.0f}, {0.0f, 0.0f}},  // at the dead zone is still dead
      {0.2f, JoystickAxis::Both, {30.0f, 0.0f}, {0.3f, 0.0f}},
      {0.0f, JoystickAxis::Horizontal, {50.0f, 50.0f}, {0.5f, 0.0f}},
      {0.0f, JoystickAxis::Vertical, {500.0f, -50.0f}, {0.0f, -0.5f}},
  };
  for (const Case& c : cases) {
    joystick.deadZone = c.deadZone;
    joystick.axis = c.axis;
    joystick.Press(q);
    joystick.Drag(q + c.offset);
    ExpectNear(joystick.Direction(), c.input, 1e-5f);
    // Ends the press so that the next case starts from a hidden base and zero input.
    joystick.Release();
  }
}

TEST_F(UiJoystickTest, TouchesThroughTheRouterPressDragWithoutThresholdAndRelease) {
  input.PointerDown(q);
  EXPECT_TRUE(joystick.IsPressed());
  ExpectNear(background.ScreenPosition(), q);
  // Two pixels already count: 2 / 100 = 0.02. A drag threshold would leave the direction at zero
  // here.
  input.PointerMove(q + Vector2{2.0f, 0.0f});  // no drag threshold for the stick
  ExpectNear(joystick.Direction(), {0.02f, 0.0f}, 1e-5f);
  input.PointerMove(q + Vector2{-100.0f, 0.0f});
  ExpectNear(joystick.Direction(), {-1.0f, 0.0f}, 1e-5f);
  ExpectNear(joystick.PointerScreenPosition(), q + Vector2{-100.0f, 0.0f});
  input.PointerUp(q + Vector2{-100.0f, 0.0f});
  EXPECT_FALSE(joystick.IsPressed());
  EXPECT_FALSE(joystick.HasInput());
  EXPECT_FALSE(background.Object().ActiveSelf());
}

TEST_F(UiJoystickTest, VirtualTouchesAimWithoutAFinger) {
  const Vector2 base{800.0f, 600.0f};
  // The finger comes first, then the base. The offset (-60, 80) is exactly 100 long, so the stick
  // is at full deflection without a drag.
  joystick.VirtualPress(base + Vector2{-60.0f, 80.0f}, base);
  EXPECT_TRUE(joystick.IsVirtual());
  ExpectNear(background.ScreenPosition(), base);
  ExpectNear(joystick.Direction(), {-0.6f, 0.8f}, 1e-5f);
  joystick.VirtualDrag(base + Vector2{100.0f, 0.0f});
  ExpectNear(joystick.Direction(), {1.0f, 0.0f}, 1e-5f);
  EXPECT_TRUE(joystick.HasInput());
  // Ends the virtual state as well, so the stick no longer reports a virtual touch.
  joystick.VirtualRelease();
  EXPECT_FALSE(joystick.HasInput());
  EXPECT_FALSE(joystick.IsVirtual());
  EXPECT_FALSE(background.Object().ActiveSelf());
}

TEST_F(UiJoystickTest, WithTouchTargetsOffTouchesReachWhatIsBehind) {
  int clicks = 0;
  UiButton& behind = MakeButton(canvas.Object(), "Behind", {}, {300.0f, 300.0f}, &clicks);
  // A new button goes on top of its siblings, the joystick area among them. Moved to the front of
  // the list it lies behind, and a tap can reach it only if the joystick lets it through.
  RectTransform::Of(behind.Object()).SetAsFirstSibling();
  joystick.SetStateClick(false);
  input.Tap(Center());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(joystick.IsPressed());
  joystick.SetStateClick(true);
  // With touch targets on again the area takes the same point: the stick is pressed and the
  // button's count stays at 1.
  input.PointerDown(Center());
  EXPECT_TRUE(joystick.IsPressed());
  input.PointerUp(Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiJoystickTest, HidingThePressedJoystickEndsThePress) {
  input.PointerDown(q);
  input.PointerMove(q + Vector2{50.0f, 0.0f});
  // No release event reaches the stick here, so hiding it has to clear the input and the router's
  // drag target itself.
  area.Object().SetActive(false);
  EXPECT_FALSE(joystick.HasInput());
  EXPECT_EQ(input.DragTarget(), nullptr);
  input.PointerMove(q + Vector2{90.0f, 0.0f});
  input.PointerUp(q + Vector2{90.0f, 0.0f});
  // The move and the release came while the area was hidden. Showing it again must not bring back
  // the base or the old direction.
  area.Object().SetActive(true);
  EXPECT_FALSE(background.Object().ActiveSelf());
  ExpectNear(joystick.Direction(), {0.0f, 0.0f});
}

using UiOffsetJoystickTest = JoystickTestBase<OffsetJoystick>;

TEST_F(UiOffsetJoystickTest, TheGamesPlacementRuleAimsFromTheBaseToTheFingerAtOnce) {
  input.PointerDown(q);
  ExpectNear(background.ScreenPosition(), q + Vector2{300.0f, 0.0f});
  // The plain stick has no input until the first drag, since its base lies under the finger. Here
  // the press alone aims: 300 to the left is limited to -1.
  EXPECT_TRUE(joystick.HasInput());
  ExpectNear(joystick.Direction(), {-1.0f, 0.0f}, 1e-5f);
  input.PointerUp(q);
  // An explicit base wins over the rule.
  joystick.Press(q, q + Vector2{0.0f, 50.0f});
  // The finger is 50 below the given base, half the reach. Screen y grows upwards, so the
  // direction is negative.
  ExpectNear(joystick.Direction(), {0.0f, -0.5f}, 1e-5f);
}

TEST(UiJoystickCameraTest, OnACameraCanvasTheBaseHasARealWorldPosition) {
  Scene scene(3);
  UiSystem& ui = UiSystem::Of(scene);
  ui.GetScreen().SetSize(1920, 1080);
  SceneObject& cameraObject = scene.CreateObject("Camera");
  // Off the origin, so that leaving out the camera's position would show up in the world
  // coordinates.
  cameraObject.GetTransform().SetPosition({4.0f, 2.0f, -10.0f});
  Camera2D& camera = cameraObject.AddComponent<Camera2D>();
  Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
  canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
  RectTransform& area = RectTransform::Create(scene, "Joystick", &canvas.Object());
  area.Stretch();
  // Makes the stretched area a touch target, which the router needs to find the joystick.
  area.Object().AddComponent<UiImage>();
  RectTransform& background = RectTransform::Create(scene, "Background", &area.Object());
  background.SetSizeDelta({200.0f, 200.0f});
  RectTransform& handle = RectTransform::Create(scene, "Handle", &background.Object());
  FloatingJoystick& joystick = area.Object().AddComponent<FloatingJoystick>();
  joystick.SetGraphics(&background, &handle);

  const Vector2 press{300.0f, 200.0f};
  ui.Input().PointerDown(press);
  ui.Input().PointerMove(press + Vector2{540.0f, 0.0f});
  // By hand: 300 pixels are about 2.78 units from the left edge at 4 - 8.89, so x is about -2.11;
  // y is 2 - 5 + 1.85, about -1.15.
  ExpectNear(joystick.BackgroundWorldPosition(), camera.ScreenToWorld(press));
  const Vector3 pointerWorld = camera.ScreenToWorld(ui.Input().PointerPosition());
  // 540 pixels of a 1080-pixel screen showing 10 world units: 5 units.
  EXPECT_NEAR(Vector3::Distance(pointerWorld, joystick.BackgroundWorldPosition()), 5.0f, 1e-3f);
  ExpectNear(joystick.Direction(), {1.0f, 0.0f}, 1e-5f);
}

}  // namespace
}  // namespace engine
