// The train gun's aim: the joystick step (short way round, faster with a
// farther finger, kept out of the forbidden band), the auto-aim at an enemy,
// and the two ways back to the rest angle.
#include <gtest/gtest.h>

#include <cmath>

#include "GunTestRig.h"
#include "engine/core/Math.h"
#include "support/TestEnemy.h"

namespace {

using guntest::ExpectNear;
using guntest::ExpectSameAngle;
using guntest::GunRig;

TEST(GunAim, TheJoystickStepFollowsTheShortWayAndAvoidsTheBand) {
  // One AimStep call per row. With minAngle 300 and maxAngle 60 the allowed range runs through 0,
  // and the forbidden band is what lies between 60 and 300.
  struct Case {
    const char* what;
    float current, target, t, minAngle, maxAngle, extraAngle;
    float expected;
  };
  // Results are not brought back into 0 to 360: from 350 halfway to 10 is 360, and from 10 halfway
  // to 340 is -5. The band is tested against the stepped angle, not the target. In the first band
  // row the replacement 490 is 410 away from 80, which is 50 the short way, and half of that gives
  // 105.
  const Case cases[] = {
      {"plain step", 10.0f, 30.0f, 0.5f, 300.0f, 60.0f, 5.0f, 20.0f},
      {"t is clamped to a full step", 10.0f, 50.0f, 3.0f, 300.0f, 60.0f, 5.0f, 50.0f},
      {"negative t stands still", 10.0f, 50.0f, -1.0f, 300.0f, 60.0f, 5.0f, 10.0f},
      {"short way through 0", 350.0f, 10.0f, 0.5f, 300.0f, 60.0f, 5.0f, 360.0f},
      {"short way backwards", 10.0f, 340.0f, 0.5f, 300.0f, 60.0f, 5.0f, -5.0f},
      // 100 lies in the band; 120 is nearer maxAngle (180 is not < 60):
      // the replacement is minAngle + 180 + 2e = 490, reached the short way.
      {"band, nearer maxAngle", 80.0f, 120.0f, 0.5f, 300.0f, 60.0f, 5.0f, 105.0f},
      {"band, nearer maxAngle, no widening", 80.0f, 120.0f, 0.5f, 300.0f, 60.0f, 0.0f, 100.0f},
      // 265 lies in the band; 250 is nearer minAngle (50 < 190):
      // the replacement is maxAngle - (180 + 2e) = -130.
      {"band, nearer minAngle", 280.0f, 250.0f, 0.5f, 300.0f, 60.0f, 5.0f, 255.0f},
      {"a range that does not wrap has no band", 90.0f, 180.0f, 1.0f, 0.0f, 360.0f, 5.0f, 180.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(game::BaseGun::AimStep(c.current, c.target, c.t, c.minAngle, c.maxAngle, c.extraAngle), c.expected,
                1e-3f)
        << c.what;
  }
}

// Each end of the range moves outwards by the joystick's extra angle: 290 - 5 = 285 and 250 + 5 =
// 255. The forbidden band shrinks from 40 degrees to 30.
TEST(GunAim, TheGunTakesTheJoystickAndWidensItsRangeByTheExtraAngle) {
  game::GunSceneValues values = GunRig::PlainValues();
  values.minAngle = 290.0f;
  values.maxAngle = 250.0f;
  values.joystick.extraAngle = 5.0f;
  GunRig rig(values);
  EXPECT_EQ(rig.gun->Joystick(), rig.joystick);
  EXPECT_FLOAT_EQ(rig.gun->minAngle, 285.0f);
  EXPECT_FLOAT_EQ(rig.gun->maxAngle, 255.0f);
}

TEST(GunAim, ADragTurnsThePivotByAStepThatGrowsWithTheFingersDistance) {
  struct Case {
    engine::Vector2 finger;  // screen offset from the base
    float minDistance;
  };
  const Case cases[] = {
      {{0.0f, 100.0f}, 0.0f},   // up, about 0.93 world units
      {{0.0f, 400.0f}, 0.0f},   // up, farther: a bigger step
      {{-20.0f, 0.0f}, 0.5f},   // left, closer than minDistance: minDistance counts
  };
  for (const Case& c : cases) {
    game::GunSceneValues values = GunRig::PlainValues();
    values.speed = 3.0f;
    values.minDistance = c.minDistance;
    GunRig rig(values);
    rig.Mount();
    rig.driver.Step();
    const engine::Vector2 base{700.0f, 400.0f};
    rig.joystick->Press(base + c.finger, base);
    rig.driver.Step();
    // The distance is measured in world units after both screen points go through the camera, so
    // the step depends on the camera's view and not on raw pixels.
    const float distance = engine::Vector3::Distance(rig.camera->ScreenToWorld(base + c.finger),
                                                     rig.camera->ScreenToWorld(base));
    const float scaler = distance < c.minDistance ? c.minDistance : distance;
    EXPECT_NEAR(rig.gun->scalerRadius, scaler, 1e-4f);
    // Up gives 90 degrees and left gives 180; the finger's distance has no part in the target,
    // just in the step.
    const float target = std::atan2(c.finger.y, c.finger.x) * engine::kRadToDeg;
    // The step fraction is speed times distance times frame time. For the first case that is 3 *
    // 0.93, or about 2.8 times the frame time, taken from the pivot's start at 0.
    const float t = 3.0f * scaler * static_cast<float>(rig.driver.FrameDelta());
    ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, game::BaseGun::LerpAngle(0.0f, target, t));
    // The aim target must follow in the same frame as the pivot, or the arms holding the gun would
    // lag behind it.
    ExpectNear(rig.gun->ikControl->Position(), rig.gun->ikMove->Position());
  }
}

// The full step lands on 270, inside the band, and is replaced by 475. From 290 that is 185
// forwards, or 175 backwards, so the pivot takes the backward way and ends at 115.
TEST(GunAim, AnAngleInTheWidenedBandIsReplaced) {
  game::GunSceneValues values = GunRig::PlainValues();
  values.minAngle = 290.0f;
  values.maxAngle = 250.0f;
  values.joystick.extraAngle = 5.0f;
  values.speed = 1000.0f;  // a full step this frame
  GunRig rig(values);
  rig.Mount();
  rig.gun->Pivot()->SetLocalEulerAngles({0.0f, 0.0f, 290.0f});
  const engine::Vector2 base{700.0f, 600.0f};
  rig.joystick->Press(base + engine::Vector2{0.0f, -200.0f}, base);  // straight down: 270
  rig.driver.Step();
  // 270 is in (255, 285), equally near both ends: minAngle + 180 + 2e = 475, the short way from 290.
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 115.0f);
}

TEST(GunAim, TheJoystickLeavesTheGunAloneWhileAutoAimIsOnOrTimeStands) {
  GunRig rig;
  rig.Mount();
  const engine::Vector2 base{700.0f, 400.0f};
  rig.joystick->Press(base + engine::Vector2{0.0f, 200.0f}, base);
  // The finger stays down through both blocked phases, so the flag and then the stopped clock are
  // what hold the pivot at 0.
  rig.gun->isAutoControlGun = true;
  rig.driver.Step(10);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 0.0f);
  rig.gun->isAutoControlGun = false;
  rig.scene.GetTime().SetTimeScale(0.0f);
  rig.driver.Step(10);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 0.0f);
  rig.scene.GetTime().SetTimeScale(1.0f);
  // Each step covers a fraction of the angle still left, so the pivot approaches 90 without
  // landing on it exactly; hence the half degree of tolerance.
  rig.driver.StepSeconds(3.0);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 90.0f, 0.5f);
  // Letting go leaves the gun where it points. The way back to rest is a separate call.
  rig.joystick->Release();
  rig.driver.Step(10);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 90.0f, 0.5f);
}

TEST(GunAim, AutoAimTurnsAtOnceTowardsTheEnemyPlusTheOffset) {
  game::GunSceneValues values = GunRig::PlainValues();
  values.offsetZ = 10.0f;
  values.pivotPos = {0.5f, 0.0f, 0.0f};
  GunRig rig(values);
  rig.Mount();
  engine::SceneObject& enemyObject = rig.scene.CreateObject("Enemy");
  testsupport::TestEnemy& enemy = enemyObject.AddComponent<testsupport::TestEnemy>();
  const engine::Vector3 pivot = rig.gun->Pivot()->Position();
  // Placed relative to the pivot's world position, not the mount, since pivotPos shifts the two
  // apart. The direction (-3, 3) is 135 degrees, and the offset of 10 makes 145.
  enemyObject.GetTransform().SetPosition(pivot + engine::Vector3{-3.0f, 3.0f, 0.0f});
  rig.gun->AutoRotateByEnemy(&enemy);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 145.0f);
  ExpectNear(rig.gun->ikControl->Position(), rig.gun->ikMove->Position());
  // Without an enemy the call leaves the last aim as it is.
  rig.gun->AutoRotateByEnemy(nullptr);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 145.0f);
  // An enemy on the pivot itself gives the zero direction: just the offset.
  enemyObject.GetTransform().SetPosition(pivot);
  rig.gun->AutoRotateByEnemy(&enemy);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 10.0f);
}

TEST(GunAim, ResetTurnsBackTheShortWayOverHalfASecond) {
  GunRig rig;
  rig.Mount();
  rig.gun->Pivot()->SetLocalEulerAngles({0.0f, 0.0f, 340.0f});
  rig.gun->ResetAngleShoot();
  // Half of the half second. From 340 the short way to rest is 20 degrees up through 360, so a
  // midway angle below 340 would mean the long way round.
  rig.driver.StepSeconds(0.25);
  const float midway = engine::NormalizeAngle(rig.gun->Pivot()->LocalEulerAngles().z);
  EXPECT_GT(midway, 340.0f);  // through 350, not through 170
  ExpectNear(rig.gun->ikControl->Position(), rig.gun->ikMove->Position());
  // 0.25 + 0.3 s passes the end of the turn, so the pivot must stand exactly at rest.
  rig.driver.StepSeconds(0.3);
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 0.0f);
  ExpectNear(rig.gun->ikMove->Position(), guntest::kMount + engine::Vector3{1.0f, 0.0f, 0.0f});
}

TEST(GunAim, ImmediateResetPutsTheAimTargetsOnTheRestPoint) {
  game::GunSceneValues values = GunRig::PlainValues();
  values.resetPos = {0.9f, 0.2f, 0.0f};
  GunRig rig(values);
  rig.gun->Pivot()->SetLocalEulerAngles({0.0f, 0.0f, 60.0f});
  // The slow reset is started first so that the immediate one has something to cancel. The 0.6 s
  // below outlast its half second.
  rig.gun->ResetAngleShoot();
  rig.gun->ResetAngleShootImmediate();
  rig.driver.StepSeconds(0.6);  // the slow reset was cancelled, nothing moves on
  ExpectSameAngle(rig.gun->Pivot()->LocalEulerAngles().z, 0.0f);
  ExpectNear(rig.gun->ikMove->Position(), guntest::kMount + engine::Vector3{0.9f, 0.2f, 0.0f});
  ExpectNear(rig.gun->ikControl->Position(), guntest::kMount + engine::Vector3{0.9f, 0.2f, 0.0f});
}

}  // namespace
