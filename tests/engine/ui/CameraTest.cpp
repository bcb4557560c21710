// The orthographic camera: screen <-> world at several sizes and screens,
// with viewports and shake offsets, the main-camera lookup, and a shake
// that is reproducible from its seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

using testing::ExpectNear;
using UiCameraTest = testing::UiSceneTest;

struct ViewCase {
  int width;
  int height;
  // Half the height of the view in world units: 5 shows 10 units from bottom to top, whatever the
  // screen size.
  float orthographicSize;
  Vector3 position;
  Vector3 shake;
};

// Adds the parameter to the usual scene fixture, so each ViewCase runs as a test of its own with a
// fresh scene, screen and camera.
class UiCameraRoundTripTest : public UiCameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(UiCameraRoundTripTest, CornersLandWhereTheViewBoxSaysAndPointsRoundTrip) {
  const ViewCase c = GetParam();
  ui.GetScreen().SetSize(c.width, c.height);
  Camera2D& camera = MakeCamera(c.orthographicSize, c.position);
  camera.SetShakeOffset(c.shake);

  const float w = static_cast<float>(c.width);
  const float h = static_cast<float>(c.height);
  const float halfHeight = c.orthographicSize;
  // Height is fixed by the camera and width follows the screen's shape: at 1920x1080 and size 5
  // the half width is 5 * 1920 / 1080, about 8.89.
  const float halfWidth = c.orthographicSize * w / h;
  // The shake shifts the centre of the view, so conversions must include it. The camera's own z of
  // -10 has no effect on the results, which lie on the plane z = 0 unless another is asked for.
  const Vector3 center = c.position + c.shake;
  ExpectNear(camera.ScreenToWorld({0.0f, 0.0f}), {center.x - halfWidth, center.y - halfHeight, 0.0f});
  ExpectNear(camera.ScreenToWorld({w, h}), {center.x + halfWidth, center.y + halfHeight, 0.0f});
  // The second argument is the world z that the result is placed on.
  ExpectNear(camera.ScreenToWorld({w * 0.5f, h * 0.5f}, 2.0f), {center.x, center.y, 2.0f});
  EXPECT_NEAR(camera.WorldUnitsPerPixel(), 2.0f * halfHeight / h, 1e-6f);

  // The last point lies outside the screen: conversions must carry on past the edges and not
  // clamp, or it would not come back.
  for (const Vector2 screen :
       {Vector2{0.0f, 0.0f}, Vector2{123.5f, 777.25f}, Vector2{w, h}, Vector2{-40.0f, h + 9.0f}}) {
    ExpectNear(camera.WorldToScreen(camera.ScreenToWorld(screen)), screen, 2e-3f);
  }
  for (const Vector3 world : {Vector3{0.0f, 0.0f, 0.0f}, Vector3{-7.5f, 3.25f, 0.0f}, center}) {
    const Vector3 back = camera.ScreenToWorld(camera.WorldToScreen(world));
    // A screen point holds no depth, so z cannot survive the trip. The view centre has z = -10 and
    // comes back on plane 0, hence the comparison of x and y alone.
    ExpectNear(back.XY(), world.XY(), 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, UiCameraRoundTripTest,
                         ::testing::Values(ViewCase{1920, 1080, 5.0f, {0.0f, 0.0f, -10.0f}, {}},
                                           ViewCase{1920, 1080, 5.625f, {2.0f, -1.0f, -10.0f}, {}},
                                           ViewCase{2400, 1080, 5.0f, {0.0f, 0.0f, -10.0f}, {0.3f, -0.2f, 0.0f}},
                                           ViewCase{1280, 720, 11.0f, {-30.0f, 4.0f, -10.0f}, {-1.0f, 1.0f, 0.0f}},
                                           ViewCase{1080, 1920, 3.0f, {0.5f, 0.5f, -10.0f}, {0.05f, 0.0f, 0.0f}}));

TEST_F(UiCameraTest, ViewportConfinesTheViewToPartOfTheScreen) {
  Camera2D& camera = MakeCamera(5.0f);
  // The rectangle is x, y, width and height as fractions of the screen.
  camera.SetViewport({0.5f, 0.0f, 0.5f, 1.0f});  // the right half: 960x1080 pixels
  EXPECT_NEAR(camera.Aspect(), 960.0f / 1080.0f, 1e-6f);
  // The middle of the right half, 960 + 480, looks at the camera's centre. The left edge of that
  // half is 5 * 960 / 1080, about 4.44 units, to the left of it.
  ExpectNear(camera.ScreenToWorld({1440.0f, 540.0f}), {0.0f, 0.0f, 0.0f});
  ExpectNear(camera.ScreenToWorld({960.0f, 0.0f}), {-5.0f * 960.0f / 1080.0f, -5.0f, 0.0f});
  // Viewport coordinates run from 0 to 1 within the camera's own rectangle, so the top middle is
  // (0.5, 1) wherever that rectangle sits on the screen.
  ExpectNear(camera.WorldToViewport({0.0f, 5.0f, 0.0f}), {0.5f, 1.0f});
}

TEST_F(UiCameraTest, ShakeIsDrawnFromTheGivenGeneratorStaysWithinStrengthAndEndsCentred) {
  // Every run uses the same scene seed and gives the shake its own Random, so a difference between
  // two runs can come only from the seed passed in.
  const auto record = [](std::uint64_t seed) {
    Scene scene(1);
    UiSystem::Of(scene).GetScreen().SetSize(1920, 1080);
    HeadlessDriver driver(scene);
    Camera2D& camera = scene.CreateObject("Camera").AddComponent<Camera2D>();
    driver.Step();
    Random random(seed);
    camera.ShakeCamera(0.5f, 0.4f, random, 10.0f);
    std::vector<Vector3> offsets;
    for (int i = 0; i < 40; ++i) {
      driver.Step();
      offsets.push_back(camera.ShakeOffset());
      // Conversions see the shaken view.
      ExpectNear(camera.ScreenToWorld({960.0f, 540.0f}).XY(), camera.ShakeOffset().XY(), 1e-5f);
    }
    EXPECT_FALSE(camera.IsShaking());
    return offsets;
  };
  const std::vector<Vector3> first = record(42);
  const std::vector<Vector3> again = record(42);
  const std::vector<Vector3> other = record(43);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  bool moved = false;
  for (const Vector3& offset : first) {
    // Here the strength limits the length of the whole offset. The check for movement on the next
    // line keeps a shake that does nothing from passing.
    EXPECT_LE(offset.Magnitude(), 0.4f + 1e-5f);
    moved = moved || offset.Magnitude() > 0.01f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(first.back(), Vector3{});  // 0.5 s is 30 frames: the last ten are still
}

TEST_F(UiCameraTest, MainCameraIsTheFirstEnabledCameraFlaggedMain) {
  EXPECT_EQ(Camera2D::Main(scene), nullptr);
  Camera2D& overlay = MakeCamera();
  // The flag must be cleared by hand: the cameras made below become the main camera without any
  // call, so a new one carries the flag already.
  overlay.SetMainCamera(false);
  EXPECT_EQ(Camera2D::Main(scene), nullptr);
  Camera2D& first = MakeCamera();
  Camera2D& second = MakeCamera();
  EXPECT_EQ(Camera2D::Main(scene), &first);
  // Deactivating the object disables its camera, and the lookup moves on to the next one. Order
  // follows when cameras were enabled, not when they were created, so switching an object off and
  // on can change the main camera.
  first.Object().SetActive(false);
  EXPECT_EQ(Camera2D::Main(scene), &second);
  first.Object().SetActive(true);
  EXPECT_EQ(Camera2D::Main(scene), &second);  // enabled again, now after the second

  // Nothing survives the scene: a fresh scene starts without cameras.
  Scene fresh(2);
  EXPECT_EQ(Camera2D::Main(fresh), nullptr);
  // Find reports a missing system as null and does not create one.
  EXPECT_EQ(UiSystem::Find(fresh), nullptr);
}

}  // namespace
}  // namespace engine
