// The aiming joystick's own touch rules, through the real input router: where
// a finger press puts the base (relative to the gun), the release back to the
// rest place, the tutorial's virtual press at a world point, and a press
// turning the gun at once.
#include <gtest/gtest.h>

#include <cmath>

#include "../combat/GunTestRig.h"
#include "engine/ui/RectTransform.h"

namespace {

using guntest::GunRig;

void ExpectNear2(const engine::Vector2& actual, const engine::Vector2& expected, float eps = 1e-2f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST(AimJoystick, AFingerPressPutsTheBase300PixelsTowardsTheGunMirroredOnItsRight) {
  struct Case {
    engine::Vector2 q;
  };
  // The gun is at world (0.3, 1.4): screen (988, 691) with 108 pixels a unit.
  const Case cases[] = {{{480.0f, 540.0f}}, {{300.0f, 900.0f}}, {{1600.0f, 300.0f}}, {{1200.0f, 1000.0f}}};
  for (const Case& c : cases) {
    GunRig rig;
    rig.driver.Step();
    const engine::Vector3 w = rig.camera->ScreenToWorld(c.q);
    const engine::Vector3 v = (guntest::kMount - w).Normalized();
    const float s = v.x > 0.0f ? 1.0f : -1.0f;
    const engine::Vector2 expectedBase{c.q.x + std::fabs(v.x) * 300.0f, c.q.y + s * v.y * 300.0f};

    rig.ui.Input().PointerDown(c.q);
    engine::RectTransform& base = *rig.joystick->Background();
    EXPECT_TRUE(base.Object().ActiveInScene());
    ExpectNear2(base.ScreenPosition(), expectedBase);
    // The press is a drag to the finger at once: the stick reports base -> finger.
    ASSERT_TRUE(rig.joystick->HasInput());
    const engine::Vector2 toFinger = (c.q - expectedBase).Normalized();
    ExpectNear2(rig.joystick->Direction().Normalized(), toFinger, 1e-3f);

    rig.ui.Input().PointerUp(c.q);
    EXPECT_FALSE(rig.joystick->HasInput());
    EXPECT_FALSE(base.Object().ActiveSelf());
    ExpectNear2(base.AnchoredPosition(), rig.values.joystick.restPosition.XY());
  }
}

TEST(AimJoystick, APressLeftOfTheGunAimsItTowardsTheFinger) {
  game::GunSceneValues values = GunRig::PlainValues();
  values.speed = 1000.0f;  // full steps, so one frame shows the aim
  GunRig rig(values);
  rig.Mount();
  rig.driver.Step();
  const engine::Vector2 q{300.0f, 691.2f};  // level with the gun, to its left
  rig.ui.Input().PointerDown(q);
  rig.driver.Step();
  guntest::ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 180.0f, 0.5f);
  rig.ui.Input().PointerUp(q);
}

TEST(AimJoystick, TheRestPlaceIsWhereTheBaseWasWhenCreated) {
  GunRig rig;
  ExpectNear2(rig.joystick->RestAnchoredPosition(), rig.values.joystick.restPosition.XY());
  EXPECT_FALSE(rig.joystick->Background()->Object().ActiveSelf());
}

TEST(AimJoystick, AVirtualPressAtAWorldPointPutsTheHandleThereAndTheBaseOnTheGunsSide) {
  struct Case {
    engine::Vector3 h;
  };
  const Case cases[] = {{{-3.0f, 0.5f, 0.0f}}, {{4.0f, -2.0f, 0.0f}}};
  for (const Case& c : cases) {
    GunRig rig;
    rig.driver.Step();
    rig.joystick->VirtualPressAtWorld(c.h);
    EXPECT_TRUE(rig.joystick->IsVirtual());
    engine::Vector2 v{guntest::kMount.x - c.h.x, guntest::kMount.y - c.h.y};
    v = v / engine::Vector3{v.x, v.y, guntest::kMount.z}.Magnitude();
    const float s = v.x > 0.0f ? 1.0f : -1.0f;
    const engine::Vector3 base = rig.joystick->Background()->GetTransform().Position();
    EXPECT_NEAR(base.x, c.h.x + std::fabs(v.x), 1e-3f);
    EXPECT_NEAR(base.y, c.h.y + s * v.y, 1e-3f);
    const engine::Vector3 handle = rig.joystick->Handle()->GetTransform().Position();
    EXPECT_NEAR(handle.x, c.h.x, 1e-3f);
    EXPECT_NEAR(handle.y, c.h.y, 1e-3f);
    ASSERT_TRUE(rig.joystick->HasInput());
    const engine::Vector2 toHand = (c.h.XY() - base.XY()).Normalized();
    ExpectNear2(rig.joystick->Direction().Normalized(), toHand, 1e-3f);
    rig.joystick->VirtualReleaseBase();
    EXPECT_FALSE(rig.joystick->Background()->Object().ActiveSelf());
  }
}

TEST(AimJoystick, WithTouchesOffTheJoystickIgnoresFingers) {
  GunRig rig;
  rig.driver.Step();
  rig.joystick->SetStateClick(false);
  rig.ui.Input().PointerDown({500.0f, 500.0f});
  EXPECT_FALSE(rig.joystick->IsPressed());
  rig.ui.Input().PointerUp({500.0f, 500.0f});
  rig.joystick->SetStateClick(true);
  rig.ui.Input().PointerDown({500.0f, 500.0f});
  EXPECT_TRUE(rig.joystick->IsPressed());
}

}  // namespace
