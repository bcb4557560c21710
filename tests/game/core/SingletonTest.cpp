/*
 * Checks two ways to reach a component through its class. Singleton finds or creates its one
 * manager on demand and refuses a second, while SelfInstance only remembers the component that
 * registered last. Both depend on the current scene, so a test creates its Scene before asking.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace {

class Manager : public game::Singleton<Manager> {
 public:
  int value = 0;
};

class Loner : public engine::Component {
 public:
  static Loner* Instance() { return game::SelfInstance<Loner>::Get(); }

 protected:
  void OnCreate() override { game::SelfInstance<Loner>::Set(this); }
  // Clears the entry only if it still points to this object, so an older Loner going away does not
  // remove a newer one.
  void OnDestroy() override { game::SelfInstance<Loner>::ClearIf(this); }
};

TEST(Singleton, FirstAskCreatesOneManagerAndLaterAsksGetTheSame) {
  engine::Scene scene;
  EXPECT_FALSE(Manager::Instantiated());
  Manager& first = Manager::Instance();
  Manager& second = Manager::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(Manager::Instantiated());
  EXPECT_EQ(first.Object().Name(), "Manager");
}

TEST(Singleton, TakesTheOneAlreadyInTheScene) {
  engine::Scene scene;
  Manager* placed = nullptr;
  {
    engine::Scene::BuildScope build(scene);
    placed = &scene.CreateObject("placed").AddComponent<Manager>();
  }
  // Asking must return the placed component and not create another.
  EXPECT_EQ(&Manager::Instance(), placed);
}

TEST(Singleton, ASecondInstanceDestroysItself) {
  engine::Scene scene;
  Manager& established = Manager::Instance();
  engine::SceneObject& extra = scene.CreateObject("extra");
  extra.AddComponent<Manager>();
  // The extra object is only marked here; the frame below gives the scene its chance to remove it.
  EXPECT_TRUE(extra.IsDestroyPending());
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(&Manager::Instance(), &established);
}

TEST(Singleton, DestroyedIsReportedAndANewSceneStartsClean) {
  {
    engine::Scene scene;
    Manager::Instance().value = 7;
    scene.Destroy(Manager::Instance().Object());
    scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Manager::Destroyed());
  }
  engine::Scene next;
  EXPECT_FALSE(Manager::Destroyed());
  EXPECT_FALSE(Manager::Instantiated());
  EXPECT_EQ(Manager::Instance().value, 0);
}

TEST(SelfInstance, LastCreatedWinsAndDestroyedReadsNull) {
  engine::Scene scene;
  EXPECT_EQ(Loner::Instance(), nullptr);
  engine::SceneObject& a = scene.CreateObject("a");
  a.AddComponent<Loner>();
  engine::SceneObject& b = scene.CreateObject("b");
  Loner& second = b.AddComponent<Loner>();
  EXPECT_EQ(Loner::Instance(), &second);
  scene.Destroy(b);
  scene.Frame(1.0f / 60.0f);
  // The first Loner still exists, but the entry does not fall back to it.
  EXPECT_EQ(Loner::Instance(), nullptr);
}

}  // namespace
