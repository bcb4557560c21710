// Game code calls back into the engine from inside its own callbacks all the
// time: a tween's completion spawns more tweens, a routine hides its own
// object, an update destroys the thing that is animating. These cases run the
// three modules together (under the sanitizers in CI) to make sure none of
// that reaches freed memory or loses a callback.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

TEST(ReentrancyTest, CompletionThatCreatesManyTweensGrowsThePoolSafely) {
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& object = scene.CreateObject("burst");
  int completed = 0;
  scene.Tweens().MoveX(object.GetTransform(), 1.0f, 0.1f).OnComplete([&] {
    for (int i = 0; i < 300; ++i) {
      scene.Tweens().FloatValue(0.0f, 1.0f, 0.2f, [](float) {}).OnComplete([&] { ++completed; });
    }
  });
  driver.StepSeconds(1.0);
  EXPECT_EQ(completed, 300);
  EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

TEST(ReentrancyTest, KillAllFromInsideAnUpdateCallback) {
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& object = scene.CreateObject("a");
  int updates = 0;
  int kills = 0;
  for (int i = 0; i < 10; ++i) {
    scene.Tweens()
        .FloatValue(0.0f, 1.0f, 1.0f,
                    [&](float) {
                      ++updates;
                      scene.Tweens().KillAll();
                    })
        .SetTarget(&object)
        .OnKill([&] { ++kills; });
  }
  driver.Step(5);
  EXPECT_EQ(updates, 1) << "the first update kills the rest before they step";
  EXPECT_EQ(kills, 10);
  EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

class SelfHider : public Component {
 public:
  int resumed = 0;

 protected:
  void OnEnable() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    co_await NextFrame{};
    ++resumed;
    Object().SetActive(false);  // stops this very routine
    ++resumed;                  // still runs: the routine ends at its next wait
    co_await NextFrame{};
    ++resumed;  // never reached
  }
};

TEST(ReentrancyTest, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& object = scene.CreateObject("self");
  auto& hider = object.AddComponent<SelfHider>();
  driver.Step(5);
  EXPECT_EQ(hider.resumed, 2);
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
  // Shown again, it starts a fresh routine from OnEnable.
  object.SetActive(true);
  driver.Step(5);
  EXPECT_EQ(hider.resumed, 4);
}

class Destroyer : public Component {
 public:
  SceneObject* victim = nullptr;

 protected:
  void OnUpdate() override {
    if (victim != nullptr && GetScene().GetTime().FrameCount() == 10) {
      GetScene().Destroy(*victim);
      victim = nullptr;
    }
  }
};

TEST(ReentrancyTest, DestroyingAnAnimatedObjectMidSequenceStopsOnlyItsPart) {
  Scene scene;
  HeadlessDriver driver(scene);
  SceneObject& doomed = scene.CreateObject("doomed");
  SceneObject& survivor = scene.CreateObject("survivor");
  std::vector<std::string> events;
  auto doomedMove = scene.Tweens().MoveX(doomed.GetTransform(), 5.0f, 1.0f);
  auto survivorMove = scene.Tweens().MoveX(survivor.GetTransform(), 5.0f, 1.0f);
  scene.Tweens()
      .CreateSequence()
      .Append(doomedMove)
      .Join(survivorMove)
      .AppendCallback([&] { events.push_back("after"); })
      .OnComplete([&] { events.push_back("complete"); });
  scene.CreateObject("destroyer").AddComponent<Destroyer>().victim = &doomed;
  driver.StepSeconds(2.0);
  EXPECT_EQ(survivor.GetTransform().Position().x, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"after", "complete"}));
}

class TweenOwner : public Component {
 protected:
  void OnEnable() override {
    GetScene()
        .Tweens()
        .MoveY(GetTransform(), 3.0f, 1.0f)
        .OnUpdate([this] {
          if (GetTransform().Position().y > 1.0f) {
            GetScene().Destroy(Object());
          }
        })
        .OnComplete([this] { completedOnDeadObject = true; });
  }

 public:
  bool completedOnDeadObject = false;
};

TEST(ReentrancyTest, ObjectDestroyedFromItsOwnTweenNeverHearsFromItAgain) {
  Scene scene;
  HeadlessDriver driver(scene);
  scene.CreateObject("owner").AddComponent<TweenOwner>();
  driver.StepSeconds(2.0);
  EXPECT_EQ(scene.ObjectCount(), 0u);
  EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace {

// A hook that switches other objects on while objects are being switched off
// nests propagations many levels deep; none may touch freed memory.
class ChainOnDisable : public engine::Component {
 public:
  engine::SceneObject* next = nullptr;
  int enabledCount = 0;

 protected:
  void OnDisable() override {
    if (next != nullptr) {
      next->SetActive(!next->ActiveSelf());
    }
  }
  void OnEnable() override { ++enabledCount; }
};

TEST(ReentrancyNested, HooksTogglingObjectsDuringPropagationNestDeeply) {
  engine::Scene scene;
  std::vector<engine::SceneObject*> chain;
  std::vector<ChainOnDisable*> hooks;
  for (int i = 0; i < 64; ++i) {
    engine::SceneObject& o = scene.CreateObject("link");
    hooks.push_back(&o.AddComponent<ChainOnDisable>());
    chain.push_back(&o);
  }
  // Each link's OnDisable turns the next one off, 64 levels deep.
  for (int i = 0; i + 1 < 64; ++i) {
    hooks[static_cast<std::size_t>(i)]->next = chain[static_cast<std::size_t>(i) + 1];
  }
  chain.front()->SetActive(false);
  for (engine::SceneObject* o : chain) {
    EXPECT_FALSE(o->ActiveSelf());
  }
  // And back on: an inactive object switched on from inside a disable hook.
  engine::SceneObject& sleeper = scene.CreateObject("sleeper");
  ChainOnDisable& sleeperHook = sleeper.AddComponent<ChainOnDisable>();
  sleeper.SetActive(false);
  engine::SceneObject& trigger = scene.CreateObject("trigger");
  trigger.AddComponent<ChainOnDisable>().next = &sleeper;
  trigger.SetActive(false);
  EXPECT_TRUE(sleeper.ActiveSelf());
  EXPECT_EQ(sleeperHook.enabledCount, 2);
}

}  // namespace
