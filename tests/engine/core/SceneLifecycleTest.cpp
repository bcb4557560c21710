// Lifecycle order of components, including objects created and destroyed in
// the middle of a frame, activation through parents and build scopes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes each hook it receives to a shared log as "name:hook", so a single vector shows the order
// across several components. Fixed updates are counted but not logged, which keeps the expected
// logs independent of how many fixed steps a frame runs.
class Recorder : public Component {
 public:
  Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

  // Optional actions that run inside the hook, after its log entry is written. Whatever they cause
  // in the middle of a frame therefore appears after that entry.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void OnCreate() override { Add("create"); }
  void OnEnable() override { Add("enable"); }
  void OnStart() override {
    Add("start");
    if (onStart) {
      onStart(*this);
    }
  }
  void OnUpdate() override {
    ++updates;
    Add("update");
    if (onUpdate) {
      onUpdate(*this);
    }
  }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }

 private:
  void Add(const char* what) { log_.push_back(name_ + ":" + what); }
  // Held by reference, so the log must outlive the scene: a scene that ends still disables and
  // destroys its components, and those hooks write here. Tests declare the log before the scene
  // for this reason.
  Log& log_;
  std::string name_;
};

TEST(SceneLifecycleTest, FullOrderFromCreationToDestruction) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& object = scene.CreateObject("a");
  object.AddComponent<Recorder>(log, "a");
  // Create and enable run inside AddComponent, before any frame. Start waits for the first step
  // and comes just ahead of the first update.
  EXPECT_EQ(log, (Log{"a:create", "a:enable"}));
  driver.Step(2);
  EXPECT_EQ(log, (Log{"a:create", "a:enable", "a:start", "a:update", "a:update"}));
  log.clear();
  object.SetActive(false);
  driver.Step();
  object.SetActive(true);
  driver.Step();
  // The step taken while hidden adds nothing, and showing the object again enables it without a
  // second start.
  EXPECT_EQ(log, (Log{"a:disable", "a:enable", "a:update"}));
  log.clear();
  scene.Destroy(object);
  EXPECT_TRUE(object.IsDestroyPending());
  EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
  driver.Step();
  EXPECT_EQ(log, (Log{"a:update", "a:disable", "a:destroy"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneLifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& spawner = scene.CreateObject("spawner");
  auto& rec = spawner.AddComponent<Recorder>(log, "s");
  rec.onUpdate = [&](Recorder& self) {
    if (self.updates == 1) {
      scene.CreateObject("child").AddComponent<Recorder>(log, "c");
    }
  };
  driver.Step();
  // A component added during an update is created and enabled on the spot, but gets neither start
  // nor update in that frame.
  EXPECT_EQ(log, (Log{"s:create", "s:enable", "s:start", "s:update", "c:create", "c:enable"}));
  log.clear();
  driver.Step();
  // The child's start comes before the update of the older spawner, because pending starts run
  // ahead of the frame's updates.
  EXPECT_EQ(log, (Log{"c:start", "s:update", "c:update"}));
}

TEST(SceneLifecycleTest, DestroyedDuringFrameStillFinishesThatFrame) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& first = scene.CreateObject("first");
  SceneObject& second = scene.CreateObject("second");
  auto& a = first.AddComponent<Recorder>(log, "a");
  second.AddComponent<Recorder>(log, "b");
  driver.Step();
  log.clear();
  // Component a has already updated once, so this fires on the next step. The check on the count
  // also keeps later updates from using second after it has been destroyed.
  a.onUpdate = [&](Recorder& self) {
    if (self.updates == 2) {
      scene.Destroy(second);
    }
  };
  driver.Step();
  // b was asked to go during a's update; it still gets this frame's update, then goes.
  EXPECT_EQ(log, (Log{"a:update", "b:update", "b:disable", "b:destroy"}));
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (Log{"a:update"}));
}

TEST(SceneLifecycleTest, InactiveParentDefersCreateUntilFirstActivation) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<Recorder>(log, "c");
  // ActiveInScene depends on the ancestors as well, while ActiveSelf is only the object's own
  // flag.
  EXPECT_FALSE(child.ActiveInScene());
  EXPECT_TRUE(child.ActiveSelf());
  driver.Step();
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  EXPECT_TRUE(child.ActiveInScene());
  driver.Step();
  EXPECT_EQ(log, (Log{"c:create", "c:enable", "c:start", "c:update"}));
  log.clear();
  // Deactivating the parent disables the child without touching its own flag.
  parent.SetActive(false);
  EXPECT_EQ(log, (Log{"c:disable"}));
  EXPECT_TRUE(child.ActiveSelf());
  // A child switched off by itself stays off when the parent comes back.
  child.SetActive(false);
  parent.SetActive(true);
  // No new entries: switching off a child that was already inactive through its parent gives no
  // second disable, and the parent's return does not enable it.
  EXPECT_EQ(log, (Log{"c:disable"}));
}

TEST(SceneLifecycleTest, BuildScopeRunsHooksOnceTheTreeIsComplete) {
  Log log;
  Scene scene;
  SceneObject* root = nullptr;
  {
    // While the scope is open, adding components runs no hooks. Closing the block runs them, the
    // root's create and enable first and then the child's.
    Scene::BuildScope scope(scene);
    root = &scene.CreateObject("root");
    root->AddComponent<Recorder>(log, "r");
    SceneObject& child = scene.CreateObject("child", root);
    child.AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (Log{"r:create", "r:enable", "c:create", "c:enable"}));
}

TEST(SceneLifecycleTest, PrefabBuildsAFreshTreeEachTime) {
  Log log;
  Scene scene;
  int built = 0;
  // The builder runs again for each Instantiate and fills a new root. It captures the log and the
  // counter by reference, so both must stay alive while the prefab can be used; the counter gives
  // the names e1 and e2.
  scene.Prefabs().Register("Enemy", [&](SceneObject& root) {
    ++built;
    root.SetTag("Enemy");
    root.AddComponent<Recorder>(log, "e" + std::to_string(built));
    scene.CreateObject("HitBox", &root);
  });
  SceneObject* a = scene.Instantiate("Enemy");
  SceneObject* b = scene.Instantiate("Enemy");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
  EXPECT_EQ(a->Tag(), "Enemy");
  ASSERT_NE(a->FindChild("HitBox"), nullptr);
  EXPECT_NE(a->FindChild("HitBox"), b->FindChild("HitBox"));
  EXPECT_EQ(log, (Log{"e1:create", "e1:enable", "e2:create", "e2:enable"}));
  EXPECT_EQ(scene.Instantiate("Nope"), nullptr);
}

TEST(SceneLifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsObjectAlive) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& object = scene.CreateObject("a");
  auto& rec = object.AddComponent<Recorder>(log, "a");
  rec.SetEnabled(false);
  driver.Step();
  // Disabled before its first frame, so the step brings no start either.
  EXPECT_EQ(log, (Log{"a:create", "a:enable", "a:disable"}));
  EXPECT_EQ(rec.updates, 0);
  rec.SetEnabled(true);
  driver.Step();
  EXPECT_EQ(rec.updates, 1);
}

TEST(SceneLifecycleTest, DestroyingAParentDestroysChildrenAndDetaches) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& keep = scene.CreateObject("keep");
  SceneObject& parent = scene.CreateObject("parent", &keep);
  scene.CreateObject("child", &parent).AddComponent<Recorder>(log, "c");
  parent.AddComponent<Recorder>(log, "p");
  log.clear();
  scene.Destroy(parent);
  driver.Step();
  // Starts and updates follow the order in which the components were added, so the child's come
  // first here. Teardown goes from parent to child instead, and both are disabled before either is
  // destroyed.
  EXPECT_EQ(log, (Log{"c:start", "p:start", "c:update", "p:update", "p:disable", "c:disable", "p:destroy",
                      "c:destroy"}));
  EXPECT_TRUE(keep.Children().empty());
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(SceneLifecycleTest, FixedStepsFollowScaledTime) {
  Log log;
  Scene scene;
  HeadlessDriver driver(scene, 1.0f / 60.0f);
  auto& rec = scene.CreateObject("a").AddComponent<Recorder>(log, "a");
  driver.Step(1);  // start runs after the first frame's fixed steps
  const int before = rec.fixedUpdates;
  driver.Step(60);
  EXPECT_EQ(rec.fixedUpdates - before, 50);  // one second of 0.02 s steps
  scene.GetTime().SetTimeScale(0.0f);
  driver.Step(60);
  EXPECT_EQ(rec.fixedUpdates - before, 50);
  scene.GetTime().SetTimeScale(2.0f);
  driver.Step(30);
  // Thirty frames are half a second of real time, doubled to one second of scaled time: 50 more
  // fixed steps.
  EXPECT_EQ(rec.fixedUpdates - before, 100);
}

TEST(SceneLifecycleTest, EndCallbacksRunWhenTheSceneGoes) {
  std::vector<int> order;
  Log log;
  {
    Scene scene;
    scene.CreateObject("a").AddComponent<Recorder>(log, "a");
    scene.AddEndCallback([&] { order.push_back(1); });
    scene.AddEndCallback([&] { order.push_back(2); });
    // Drops the create and enable entries, so what is left at the end was logged while the scene
    // was being destroyed.
    log.clear();
  }
  // End callbacks run in the reverse of the order they were added.
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_EQ(log, (Log{"a:disable", "a:destroy"}));
}

TEST(SceneLifecycleTest, FindSeesOnlyActiveObjects) {
  Scene scene;
  SceneObject& a = scene.CreateObject("Train");
  a.SetTag("Train");
  EXPECT_EQ(scene.Find("Train"), &a);
  EXPECT_EQ(scene.FindWithTag("Train"), &a);
  a.SetActive(false);
  EXPECT_EQ(scene.Find("Train"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Train"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class ChildTimer : public Component {
 public:
  int fired = 0;
  void Arm() {
    // The lambda captures nothing and takes the component as a parameter. A coroutine keeps its
    // parameters in its own frame, but captures would live in this temporary lambda, which is gone
    // by the time the routine resumes.
    StartRoutine([](ChildTimer* self) -> Routine {
      co_await NextFrame{};
      ++self->fired;
    }(this));
  }
};

// Starts a routine on another object's component from inside its own OnEnable, and notes whether
// that object already counted as active at that moment.
class ParentArmsChild : public Component {
 public:
  ChildTimer* child = nullptr;
  bool childSeenActive = false;

 protected:
  void OnEnable() override {
    if (child != nullptr) {
      childSeenActive = child->Object().ActiveInScene();
      child->Arm();
    }
  }
};

TEST(SceneLifecycleTest, ParentsEnableSeesItsSubtreeAlreadyActive) {
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& parent = scene.CreateObject("enemy");
  parent.SetActive(false);
  SceneObject& bar = scene.CreateObject("hpBar", &parent);
  auto& timer = bar.AddComponent<ChildTimer>();
  // The parent is inactive here, so OnEnable waits for SetActive(true) and the child pointer can
  // be set first.
  auto& arm = parent.AddComponent<ParentArmsChild>();
  arm.child = &timer;
  parent.SetActive(true);  // as a pool shows an enemy
  EXPECT_TRUE(arm.childSeenActive);
  driver.Step(2);
  EXPECT_EQ(timer.fired, 1) << "the routine started on the child during the parent's OnEnable must run";
}

}  // namespace
}  // namespace engine
