// The per-frame and fixed-step walks go over hook lists, not every
// component: these cases hold that a walk still sees what the flags say at
// each visit, in creation order, when hooks switch components and objects
// on and off around the walk's position, and when components arrive during
// the walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Records its per-frame and fixed steps; runs `action` in its first update.
class Stepper : public Component {
 public:
  Stepper(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::function<void()> action;

 protected:
  void OnUpdate() override {
    log_.push_back(name_);
    if (action) {
      auto once = std::move(action);
      action = nullptr;
      once();
    }
  }
  void OnFixedUpdate() override { log_.push_back("fixed " + name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// A class without steps of its own, beside the steppers.
class Still : public Component {};

struct Row {
  SceneObject* object;
  Stepper* stepper;
};

TEST(SceneHookLists, HooksSeeSwitchesAheadOfTheWalkButNotBehindIt) {
  Scene scene;
  HeadlessDriver driver(scene, 1.0f / 60.0f);
  std::vector<std::string> log;
  std::vector<Row> rows;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    SceneObject& object = scene.CreateObject(name);
    object.AddComponent<Still>();
    rows.push_back({&object, &object.AddComponent<Stepper>(name, log)});
  }
  driver.Step();  // every one started
  rows[1].stepper->SetEnabled(false);
  rows[4].object->SetActive(false);
  log.clear();

  // c: switches b (behind it) and e (ahead) back on, turns d (ahead) off, and adds f.
  rows[2].stepper->action = [&] {
    rows[1].stepper->SetEnabled(true);
    rows[4].object->SetActive(true);
    rows[3].object->SetActive(false);
    scene.CreateObject("f").AddComponent<Stepper>("f", log);
  };
  driver.Step();
  std::vector<std::string> updates;
  for (const std::string& entry : log) {
    if (entry.rfind("fixed ", 0) != 0) {
      updates.push_back(entry);
    }
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"a", "c", "e"}));

  log.clear();
  driver.Step();
  updates.clear();
  for (const std::string& entry : log) {
    if (entry.rfind("fixed ", 0) != 0) {
      updates.push_back(entry);
    }
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"a", "b", "c", "e", "f"}));
}

TEST(SceneHookLists, FixedStepsFollowCreationOrderAndTheFlagsToo) {
  Scene scene;
  HeadlessDriver driver(scene, 0.02f);
  std::vector<std::string> log;
  SceneObject& parent = scene.CreateObject("parent");
  Stepper& p = parent.AddComponent<Stepper>("p", log);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<Stepper>("k", log);
  SceneObject& other = scene.CreateObject("other");
  Stepper& o = other.AddComponent<Stepper>("o", log);
  driver.Step();
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"fixed p", "fixed k", "fixed o", "p", "k", "o"}));

  parent.SetActive(false);  // takes the child out with it
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"fixed o", "o"}));

  parent.SetActive(true);
  o.SetEnabled(false);
  p.SetEnabled(false);
  log.clear();
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"fixed k", "k"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Logs its first hooks, so their order can be compared.
class Hooked : public Component {
 public:
  Hooked(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

 protected:
  void OnCreate() override { log_.push_back("create " + name_); }
  void OnEnable() override { log_.push_back("enable " + name_); }
  void OnUpdate() override { log_.push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// A tree built hidden ahead of use (a pool's copy made early) runs no hook
// until it is shown, then takes its place after everything built meanwhile:
// its hooks and its steps come exactly as if it had been built at that moment.
TEST(SceneHookLists, ATreeBuiltAheadTakesItsPlaceWhenFirstShown) {
  std::vector<std::string> early;
  std::vector<std::string> late;
  const auto play = [](bool buildAhead, std::vector<std::string>& log) {
    Scene scene;
    HeadlessDriver driver(scene);
    const auto build = [&] {
      Scene::BuildScope scope(scene);
      SceneObject& root = scene.CreateObject("copy");
      root.AddComponent<Hooked>("copy", log);
      SceneObject& child = scene.CreateObject("child", &root);
      child.AddComponent<Hooked>("child", log);
      root.AddComponent<Hooked>("copy2", log);  // added after its child, as a template's last dressing
      return &root;
    };
    SceneObject* copy = nullptr;
    if (buildAhead) {
      Scene::BuildScope scope(scene);
      copy = build();
      copy->SetActive(false);
      scene.PlaceOnFirstUse(*copy);
    }
    driver.Step();
    scene.CreateObject("other").AddComponent<Hooked>("other", log);
    driver.Step();
    if (buildAhead) {
      copy->SetActive(true);
    } else {
      copy = build();
    }
    driver.Step();
  };
  play(true, early);
  play(false, late);
  EXPECT_EQ(early, late);
  EXPECT_EQ(late, (std::vector<std::string>{"create other", "enable other", "other", "create copy", "enable copy",
                                            "create child", "enable child", "create copy2", "enable copy2", "other",
                                            "copy", "child", "copy2"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Shown while a build scope is open, a tree built ahead waits for the scope
// to close, as a tree built inside it would, and is not forgotten.
TEST(SceneHookLists, ATreeBuiltAheadShownInsideABuildGetsItsHooksWhenTheBuildCloses) {
  std::vector<std::string> log;
  Scene scene;
  SceneObject* copy = nullptr;
  {
    Scene::BuildScope scope(scene);
    copy = &scene.CreateObject("copy");
    copy->AddComponent<Hooked>("copy", log);
    copy->SetActive(false);
    scene.PlaceOnFirstUse(*copy);
  }
  {
    Scene::BuildScope scope(scene);
    copy->SetActive(true);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"create copy", "enable copy"}));
}

}  // namespace
}  // namespace engine
