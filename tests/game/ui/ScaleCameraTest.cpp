// The screen's shape to the camera, the canvases and the right border: the
// world widens on a wide screen and grows upwards on a narrow one, a screen
// with no pixels (a minimised window) never turns the camera infinite, and
// the right border the carts, tunnels and egg runs use follows the width.
#include "game/ui/ScaleCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/store/MemoryStore.h"
#include "game/core/Common.h"
#include "game/flow/SceneData.h"
#include "game/level/LevelScene.h"
#include "game/level/StationPoint.h"
#include "support/ShippedGame.h"

namespace {

TEST(ScaleCamera, TheCameraFollowsTheScreenShapeAndSurvivesAnEmptyScreen) {
  struct Case {
    float width, height;
    float orthographicSize, match, scaler;
  };
  const Case cases[] = {
      {1600, 900, 5.0f, 1.0f, 1.0f},                    // the reference shape
      {1800, 900, 5.0f, 1.0f, 1.125f},                  // 2:1: the height holds, the world widens
      {900, 900, 5.0f * 16.0f / 9.0f, 0.0f, 1.0f},      // narrower: the width holds
      {0, 900, 5.0f, 1.0f, 1.0f},                       // no pixels: the reference shape
      {1600, 0, 5.0f, 1.0f, 1.0f},
      {0, 0, 5.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const game::ScaleCamera::Shape shape = game::ScaleCamera::ShapeFor(c.width, c.height, 5.0f);
    ASSERT_TRUE(std::isfinite(shape.orthographicSize)) << c.width << "x" << c.height;
    EXPECT_NEAR(shape.orthographicSize, c.orthographicSize, 1e-4f) << c.width << "x" << c.height;
    EXPECT_EQ(shape.matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    EXPECT_NEAR(shape.scaler, c.scaler, 1e-5f) << c.width << "x" << c.height;
  }
}

TEST(ScaleCamera, TheRightBorderIsTheScalerTimesTheHalfWidth) {
  engine::Scene scene;
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  engine::Camera2D& camera = cameraObject.AddComponent<engine::Camera2D>();
  game::ScaleCamera& scaler = cameraObject.AddComponent<game::ScaleCamera>();
  scaler.originOrthor = 5.175f;
  engine::Screen& screen = engine::UiSystem::Of(scene).GetScreen();
  screen.SetSize(1920, 1080);
  scaler.Apply();
  EXPECT_FLOAT_EQ(game::Common::RightBorderX(), 9.2f);
  screen.SetSize(2000, 1000);
  scaler.Apply();
  EXPECT_NEAR(game::Common::RightBorderX(), 10.35f, 1e-4f);
  EXPECT_NEAR(camera.OrthographicSize(), 5.175f, 1e-5f);
  screen.SetSize(1000, 1000);
  scaler.Apply();
  EXPECT_FLOAT_EQ(game::Common::RightBorderX(), 9.2f);
  EXPECT_NEAR(camera.OrthographicSize(), 5.175f * 16.0f / 9.0f, 1e-4f);
}

TEST(ScaleCamera, AWiderScreenMovesTheStationsPointsOutWithItsEdges) {
  engine::MemoryStore store;
  for (const auto& [width, scaler] : {std::pair{1920, 1.0f}, std::pair{2160, 1.125f}}) {
    engine::Scene scene;
    engine::UiSystem::Of(scene).GetScreen().SetSize(width, 1080);
    const game::LevelScene refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
    const game::SceneData& shipped = testsupport::ShippedGameData().scene;
    EXPECT_NEAR(refs.stationPoint->startPoint.x, shipped.stationPoint.startPoint.x * scaler, 1e-4f) << width;
    EXPECT_NEAR(refs.stationPoint->endPoint.x, shipped.stationPoint.endPoint.x * scaler, 1e-4f) << width;
    EXPECT_NEAR(game::Common::RightBorderX(), 9.2f * scaler, 1e-4f) << width;
    scene.SendApplicationQuit();
  }
}

}  // namespace
