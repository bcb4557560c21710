// A steady-state frame of the scene loop allocates nothing, even with objects
// switching on and off and components disabling themselves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/routine/Delayed.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

class Blinker : public Component {
 public:
  explicit Blinker(SceneObject* other) : other_(other) {}

 protected:
  void OnUpdate() override {
    if (other_ != nullptr && GetScene().GetTime().FrameCount() % 7 == 0) {
      other_->SetActive(!other_->ActiveSelf());
    }
    auto p = GetTransform().LocalPosition();
    p.x += GetScene().GetRandom().Range(-1.0f, 1.0f);
    GetTransform().SetLocalPosition(p);
  }
  void OnFixedUpdate() override { GetScene().GetRandom().InsideUnitCircle(); }

 private:
  SceneObject* other_;
};

TEST(SceneAllocationTest, SteadyFramesDoNotAllocate) {
  Scene scene;
  HeadlessDriver driver(scene);
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 300; ++i) {
    SceneObject* parent = objects.empty() ? nullptr : objects[static_cast<std::size_t>(i / 2)];
    objects.push_back(&scene.CreateObject("node", parent));
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    objects[i]->AddComponent<Blinker>(i + 1 < objects.size() ? objects[i + 1] : nullptr);
  }
  driver.Step(30);  // warm up: starts, first activations
  testsupport::AllocationCounter counter;
  driver.Step(600);
  EXPECT_EQ(counter.Count(), 0u);
}

// The game's usual churn: every enemy-like object starts a timed routine, runs
// an id'd tween, and is hidden and shown again by a pool; none of it may touch
// the heap once the pools have warmed up.
class Walker : public Component {
 protected:
  void OnEnable() override { StartRoutine(Walk()); }
  void OnDisable() override { GetScene().Tweens().Kill(Object()); }

 private:
  Routine Walk() {
    for (;;) {
      co_await WaitSeconds{0.25};
      GetScene().Tweens().MoveX(GetTransform(), GetScene().GetRandom().Range(-5.0f, 5.0f), 0.2f).SetTarget(&Object());
      co_await WaitUntil{[this] { return !GetScene().Tweens().IsActive(Object()); }};
      StartDelayed(*this, 0.05, [this] { GetTransform().SetLocalEulerAngles({0, 0, 10}); });
      co_await NextFrame{};
    }
  }
};

class PoolKeeper : public Component {
 public:
  std::vector<SceneObject*> walkers;

 protected:
  void OnUpdate() override {
    const auto frame = GetScene().GetTime().FrameCount();
    SceneObject* w = walkers[static_cast<std::size_t>(frame) % walkers.size()];
    w->SetActive(!w->ActiveSelf());
  }
};

TEST(SceneAllocationTest, RoutinesTweensAndPoolChurnDoNotAllocate) {
  Scene scene;
  HeadlessDriver driver(scene);
  auto& keeper = scene.CreateObject("pool").AddComponent<PoolKeeper>();
  for (int i = 0; i < 64; ++i) {
    SceneObject& w = scene.CreateObject("walker");
    w.AddComponent<Walker>();
    keeper.walkers.push_back(&w);
  }
  driver.Step(600);  // warm up the frame pool and the tween slots
  testsupport::AllocationCounter counter;
  driver.Step(1200);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(scene.Routines().RunningCount(), 0u);
}

// A crowd built hidden (a pool's copies) that all come out at once, start,
// step, hide and go: the scene's hook, start and destroy lists already have
// room for everything it holds, so none of that grows a list.
TEST(SceneAllocationTest, AHiddenCrowdComesOutAndGoesWithoutGrowingTheScenesLists) {
  Scene scene;
  HeadlessDriver driver(scene);
  std::vector<SceneObject*> crowd;
  crowd.reserve(1500);
  for (int i = 0; i < 1500; ++i) {
    SceneObject& object = scene.CreateObject("copy");
    object.SetActive(false);
    object.AddComponent<Blinker>(nullptr);
    crowd.push_back(&object);
  }
  driver.Step(2);
  std::size_t allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (SceneObject* object : crowd) {
      object->SetActive(true);
    }
    driver.Step(3);
    for (SceneObject* object : crowd) {
      object->SetActive(false);
    }
    for (SceneObject* object : crowd) {
      scene.Destroy(*object);
    }
    driver.Step(1);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace engine
