/*
 * Checks when and with what the scene's asset loader answers a prefab request. The tests ask
 * through LoadAsync, step the driver and look at what the callback wrote into local variables, so
 * those locals must live until the step that answers. An answer comes in the frame after the
 * request, also for a key nobody registered or a request made inside another answer.
 */
#include "engine/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "support/AllocationCounter.h"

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
  // Still the starting value -1, so the callback has not run inside LoadAsync; the first step is
  // frame 1.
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
  // A non-null marker, never dereferenced, so the nullptr seen below must have come from the
  // callback.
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
    // Asked during frame 1 and answered in frame 2; the third step has nothing left to answer.
    scene.Assets().LoadAsync("A", [&](const Prefab*) { frames.push_back(scene.GetTime().FrameCount()); });
  });
  driver.Step(3);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(scene.Assets().PendingCount(), 0u);
}

// Requests come in the middle of play: once the request lists have room, a
// callback holding more than two pointers is kept and answered off the heap.
TEST(AssetLoaderTest, WideCallbacksAreAnsweredWithoutTheHeap) {
  Scene scene;
  HeadlessDriver driver(scene);
  scene.Prefabs().Register("Tunnel", [](SceneObject&) {});
  int answered = 0;
  int serial = 0;
  const Prefab* last = nullptr;
  auto ask = [&] {
    // Two references, a pointer and an int exceed two pointers in size. Since serial never
    // changes, an answer counts only if the captured values arrive intact.
    scene.Assets().LoadAsync("Tunnel", [&answered, &last, serialPtr = &serial, asked = serial](const Prefab* p) {
      answered += *serialPtr == asked ? 1 : 0;
      last = p;
    });
  };
  ask();
  ask();
  driver.Step();  // the lists take their room
  std::size_t allocations = 0;
  {
    testsupport::AllocationCounter counter;
    ask();
    ask();
    driver.Step();
    // Read before the checks below, so their own allocations are not counted.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(answered, 4);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->name, "Tunnel");
}

}  // namespace
}  // namespace engine
