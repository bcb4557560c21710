/*
 * Registers prefabs under string keys, requests them through LoadAsync and steps a headless driver
 * to see when the answer arrives. The request itself only queues the callback; a later Step
 * delivers it with the prefab, or with null when the key was never registered. Each callback notes
 * the frame or the pointer it got, and the test checks those notes after stepping.
 */
#include "engine/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

TEST(AssetLoaderTest, AnswersOnTheNextFrameNeverInsideTheCall) {
  Scene scene;
  HeadlessDriver driver(scene);
  scene.Prefabs().Register("Tunnel", [](SceneObject&) {});
  const Prefab* answer = nullptr;
  std::int64_t answeredFrame = -1;
  scene.Assets().LoadAsync("Tunnel", [&](const Prefab* p) {
    answer = p;
    answeredFrame = scene.GetTime().FrameCount();
  });
  EXPECT_EQ(answeredFrame, -1);
  driver.Step();
  EXPECT_EQ(answeredFrame, 1);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->name, "Tunnel");
  EXPECT_NE(scene.Instantiate(*answer), nullptr);
}

TEST(AssetLoaderTest, UnknownKeyAnswersNothing) {
  Scene scene;
  HeadlessDriver driver(scene);
  bool called = false;
  // A non-null start value, so a null at the end can only have come from the callback.
  const Prefab* answer = reinterpret_cast<const Prefab*>(1);
  scene.Assets().LoadAsync("Missing", [&](const Prefab* p) {
    called = true;
    answer = p;
  });
  driver.Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(answer, nullptr);
}

TEST(AssetLoaderTest, RequestFromACallbackWaitsAnotherFrame) {
  Scene scene;
  HeadlessDriver driver(scene);
  scene.Prefabs().Register("A", [](SceneObject&) {});
  std::vector<std::int64_t> frames;
  scene.Assets().LoadAsync("A", [&](const Prefab*) {
    frames.push_back(scene.GetTime().FrameCount());
    // Asked for while frame 1's answers are being delivered, so it is answered in frame 2 instead
    // of joining the same round.
    scene.Assets().LoadAsync("A", [&](const Prefab*) { frames.push_back(scene.GetTime().FrameCount()); });
  });
  driver.Step(3);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(scene.Assets().PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
