/*
 * Steps a scene by a fixed frame time and compares the driver's frame count with the scene's
 * clocks. Real time and the unscaled delta grow by the full step, while TimeSinceStart and
 * DeltaTime grow by the step times the time scale. StepUntil checks a condition between steps and
 * reports whether it was met before the limit.
 */
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

TEST(HeadlessDriverTest, StepsByAFixedFrameTime) {
  Scene scene;
  HeadlessDriver driver(scene, 0.05f);
  driver.Step(20);
  EXPECT_EQ(driver.Frames(), 20);
  EXPECT_NEAR(scene.GetTime().TimeSinceStart(), 1.0, 1e-5);
  EXPECT_NEAR(scene.GetTime().RealTime(), 1.0, 1e-5);
}

TEST(HeadlessDriverTest, StepUntilStopsOnTheConditionOrTheLimit) {
  Scene scene;
  HeadlessDriver driver(scene, 0.1f);
  EXPECT_TRUE(driver.StepUntil([&] { return scene.GetTime().FrameCount() >= 5; }, 10.0));
  EXPECT_EQ(driver.Frames(), 5);
  // Time scale 0 freezes scaled time, but the limit is real time, so this still ends.
  scene.GetTime().SetTimeScale(0.0f);
  EXPECT_FALSE(driver.StepUntil([&] { return scene.GetTime().TimeSinceStart() > 1.0; }, 2.0));
  // The 2.0 s limit at 0.1 s a frame adds 20 frames to the 5 already run.
  EXPECT_EQ(driver.Frames(), 25);
}

TEST(HeadlessDriverTest, ScaledTimeFollowsTheTimeScale) {
  Scene scene;
  HeadlessDriver driver(scene, 0.1f);
  scene.GetTime().SetTimeScale(0.5f);
  driver.Step(10);
  EXPECT_NEAR(scene.GetTime().TimeSinceStart(), 0.5, 1e-5);
  EXPECT_NEAR(scene.GetTime().RealTime(), 1.0, 1e-5);
  EXPECT_NEAR(scene.GetTime().UnscaledDeltaTime(), 0.1f, 1e-6);
  EXPECT_NEAR(scene.GetTime().DeltaTime(), 0.05f, 1e-6);
}

}  // namespace
}  // namespace engine
