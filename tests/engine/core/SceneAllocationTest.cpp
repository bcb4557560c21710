// A steady-state frame of the scene loop allocates nothing, even with objects
// switching on and off and components disabling themselves.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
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

}  // namespace
}  // namespace engine
