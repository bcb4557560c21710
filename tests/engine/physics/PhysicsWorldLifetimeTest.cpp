// One world per scene, made on first use and gone with its scene, with no
// events and no dangling pointers while the scene tears down.
#include <gtest/gtest.h>

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::AddCircle;
using physicstest::MakeObject;
using physicstest::TriggerRecorder;

TEST(PhysicsWorldLifetimeTest, EachSceneHasItsOwnWorldMadeOnFirstUse) {
  Scene first;
  EXPECT_EQ(PhysicsWorld::Find(first), nullptr);
  AddCircle(MakeObject(first, "a", {0.0f, 0.0f}), 1.0f);
  PhysicsWorld* world = PhysicsWorld::Find(first);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(&PhysicsWorld::For(first), world);
  {
    Scene second;
    AddCircle(MakeObject(second, "b", {0.0f, 0.0f}), 1.0f);
    EXPECT_NE(&PhysicsWorld::For(second), world);
    EXPECT_EQ(PhysicsWorld::For(second).ColliderCount(), 1u);
    EXPECT_EQ(world->ColliderCount(), 1u) << "objects of different scenes never meet";
  }
  EXPECT_EQ(PhysicsWorld::Find(first), world);
}

// Tries to use physics from the last hook of a scene that is ending.
class LateUser : public Component {
 public:
  SceneObject* other = nullptr;

 protected:
  void OnDestroy() override {
    if (other != nullptr) {
      other->SetActive(true);  // enables a collider while the scene tears down
    }
    std::vector<Collider2D*> results;
    PhysicsWorld::For(GetScene()).OverlapCircle({0.0f, 0.0f}, 10.0f, results);
    EXPECT_TRUE(results.empty());
  }
};

TEST(PhysicsWorldLifetimeTest, TearingDownASceneWithContactsSendsNothingAndStaysSafe) {
  int heard = 0;
  {
    Scene scene;
    HeadlessDriver driver(scene);
    // Torn down first, so the sleeper is still whole when it is woken.
    auto& late = scene.CreateObject("late").AddComponent<LateUser>();
    SceneObject& a = MakeObject(scene, "a", {0.0f, 0.0f});
    AddCircle(a, 1.0f);
    a.AddComponent<TriggerRecorder>().onExit = [&](Collider2D&) { ++heard; };
    SceneObject& b = MakeObject(scene, "b", {0.5f, 0.0f});
    AddCircle(b, 1.0f);
    b.AddComponent<TriggerRecorder>().onExit = [&](Collider2D&) { ++heard; };
    SceneObject& sleeper = MakeObject(scene, "sleeper", {0.0f, 0.0f});
    AddCircle(sleeper, 1.0f);
    sleeper.SetActive(false);
    late.other = &sleeper;
    driver.Step(3);
    ASSERT_EQ(PhysicsWorld::For(scene).ContactCount(), 1u);
  }
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace engine
