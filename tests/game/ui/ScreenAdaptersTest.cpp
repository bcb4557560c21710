// The small adapters to the screen's shape: the edge anchors move to the
// view's edges as the camera scaler places them for the shape, the position
// and scale adapters spread with the scaler (1.125 on a 2:1 screen, 1 on
// 16:9), the auto-scroller drifts right, and the frame-rate label's colours.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/level/LevelScene.h"
#include "game/ui/AutoScroll.h"
#include "game/ui/BotBound.h"
#include "game/ui/FpsDisplay.h"
#include "game/ui/RightBound.h"
#include "game/ui/ScaleCamera.h"
#include "game/ui/ScalePosition.h"
#include "game/ui/ScaleScale.h"
#include "game/ui/TopBound.h"
#include "game/ui/UiManager.h"
#include "support/ShippedGame.h"

namespace game {
namespace {

// The screen is sized before the level is built, so the build already sees the shape under test,
// and the camera scaler is applied again once everything exists. Objects added through Make
// therefore read a camera and right border that match the width and height.
struct ShapedScene {
  ShapedScene(int width, int height) {
    engine::UiSystem::Of(scene).GetScreen().SetSize(width, height);
    refs = BuildLevelScene(scene, store, testsupport::ShippedGameData());
    ScaleCamera::Instance().Apply();
  }
  // An object made now, with the component T, its OnCreate run at once.
  template <typename T>
  T& Make(const engine::Vector3& at, const engine::Vector3& offset = {}) {
    engine::SceneObject& object = scene.CreateObject("Adapted");
    object.GetTransform().SetPosition(at);
    // The scope stays open until the return, so the offset below is already set when it closes.
    // The tests read the adapted position straight after Make, with no frame stepped in between.
    engine::Scene::BuildScope build(scene);
    T& component = object.AddComponent<T>();
    // Only the edge anchors have an offset field. For any other component this branch is not
    // compiled, and an offset passed in is ignored.
    if constexpr (std::is_base_of_v<BoundAnchor, T>) {
      component.offset = offset;
    }
    return component;
  }
  // Declared before the scene so that it is destroyed after it: the level is built on this store.
  engine::MemoryStore store;
  engine::Scene scene{3};
  LevelScene refs;
};

TEST(ScreenAdapters, EdgeAnchorsFollowTheViewsEdgesForTheShape) {
  struct Case {
    int width, height;
    float rightX;
  };
  // Both shapes are at least 16:9, so the half height stays 5.175 and only the width changes:
  // 5.175 * 16 / 9 = 9.2, and 5.175 * 2 = 10.35.
  for (const Case& c : {Case{1920, 1080, 9.2f}, Case{2160, 1080, 10.35f}}) {
    SCOPED_TRACE(c.width);
    ShapedScene s(c.width, c.height);
    // The level's own top anchor sits half a view above the camera, so taking 5.175 off its height
    // gives the camera's y without reading the camera.
    const float camY = s.refs.uiManager->topBound->Position().y - 5.175f;
    // The offset is added to the edge on x but to the object's own height on y: 9.2 - 0.5 = 8.7
    // and 2 + 0.25 = 2.25. The z it was made with, 3, becomes 0.
    RightBound& right = s.Make<RightBound>({1.0f, 2.0f, 3.0f}, {-0.5f, 0.25f, 0.0f});
    EXPECT_NEAR(right.GetTransform().Position().x, c.rightX - 0.5f, 1e-3f);
    EXPECT_NEAR(right.GetTransform().Position().y, 2.25f, 1e-4f);
    EXPECT_EQ(right.GetTransform().Position().z, 0.0f);
    TopBound& top = s.Make<TopBound>({1.0f, 2.0f, 3.0f});
    EXPECT_NEAR(top.GetTransform().Position().y, camY + 5.175f, 1e-3f);
    EXPECT_NEAR(top.GetTransform().Position().x, 1.0f, 1e-4f);
    BotBound& bot = s.Make<BotBound>({1.0f, 2.0f, 3.0f});
    EXPECT_NEAR(bot.GetTransform().Position().y, camY - 5.175f, 1e-3f);
  }
}

TEST(ScreenAdapters, PositionAndScaleSpreadWithTheScaler) {
  struct Case {
    int width, height;
    float scaler;
  };
  // The 4:3 case shows that the scaler stops at 1 on a narrow screen instead of shrinking to 0.75.
  // At 2:1 an x of 4 moves to 4.5, while y stays at 2.
  for (const Case& c : {Case{1920, 1080, 1.0f}, Case{2160, 1080, 1.125f}, Case{1440, 1080, 1.0f}}) {
    SCOPED_TRACE(c.width);
    ShapedScene s(c.width, c.height);
    ScalePosition& position = s.Make<ScalePosition>({4.0f, 2.0f, 1.0f});
    EXPECT_NEAR(position.GetTransform().Position().x, 4.0f * c.scaler, 1e-4f);
    EXPECT_NEAR(position.GetTransform().Position().y, 2.0f, 1e-4f);
    EXPECT_EQ(position.GetTransform().Position().z, 0.0f);
    ScaleScale& scale = s.Make<ScaleScale>({});
    EXPECT_NEAR(scale.GetTransform().LocalScale().y, c.scaler, 1e-4f);
  }
}

TEST(ScreenAdapters, AutoScrollDriftsRightAndTheFrameRateLabelColours) {
  ShapedScene s(1920, 1080);
  AutoScroll& scroll = s.Make<AutoScroll>({0.0f, 0.0f, 0.0f});
  engine::HeadlessDriver driver(s.scene);
  driver.StepSeconds(1.0);
  // One second moves it 2 units; the tolerance leaves room for about a frame's difference in
  // stepping.
  EXPECT_NEAR(scroll.GetTransform().Position().x, 2.0f, 0.05f);
  struct Case {
    float fps;
    engine::Color color;
  };
  for (const Case& c : {Case{30.0f, {1.0f, 0.0f, 0.0f, 1.0f}}, Case{45.0f, {1.0f, 0.92f, 0.016f, 1.0f}},
                        Case{55.0f, {0.0f, 1.0f, 0.0f, 1.0f}}, Case{60.0f, {0.0f, 0.0f, 1.0f, 1.0f}}}) {
    const engine::Color got = FpsDisplay::ColorFor(c.fps);
    // Red and blue are enough to tell the four colours apart: (1, 0), (1, 0.016), (0, 0) and (0,
    // 1).
    EXPECT_EQ(got.r, c.color.r) << c.fps;
    EXPECT_EQ(got.b, c.color.b) << c.fps;
  }
}

}  // namespace
}  // namespace game
