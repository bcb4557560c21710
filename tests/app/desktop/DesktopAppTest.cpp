// The window's shape to the camera and canvases: the world widens on a wide
// window and grows upwards on a narrow one, and a window with no pixels (a
// minimised one on some systems) never turns the camera infinite.
#include "app/desktop/DesktopApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DesktopAppShape, TheCameraFollowsTheWindowShapeAndSurvivesAnEmptyWindow) {
  struct Case {
    int width, height;
    float orthographicSize, match;
  };
  const Case cases[] = {
      {1600, 900, 5.0f, 1.0f},   // the reference shape
      {2400, 900, 5.0f, 1.0f},   // wider: the height holds, the world widens
      {900, 900, 5.0f * 16.0f / 9.0f, 0.0f},  // narrower: the width holds
      {0, 900, 5.0f, 1.0f},      // no pixels: the last sane shape, the reference
      {1600, 0, 5.0f, 1.0f},
      {0, 0, 5.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const app::DesktopApp::ScreenShape shape = app::DesktopApp::ShapeFor(c.width, c.height, 5.0f);
    ASSERT_TRUE(std::isfinite(shape.orthographicSize)) << c.width << "x" << c.height;
    EXPECT_NEAR(shape.orthographicSize, c.orthographicSize, 1e-4f) << c.width << "x" << c.height;
    EXPECT_EQ(shape.matchWidthOrHeight, c.match) << c.width << "x" << c.height;
  }
}

}  // namespace
