// Trigger callbacks change the world they are called from: a bullet hides
// itself on a hit, a hit hides the enemy, a pool shows the same object again
// at once, a hit spawns new colliders. Every event must still come in
// enter/exit pairs per side, and nothing may reach an object after it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::AddCircle;
using physicstest::MakeObject;
using physicstest::TriggerRecorder;
using Log = std::vector<std::string>;

constexpr float kStep = 0.02f;

// A bullet "a" (lowest id) touching two enemies "b" and "c" that do not touch each other.
struct Volley {
  explicit Volley(Scene& scene) {
    SceneObject& a = MakeObject(scene, "a", {0.0f, 0.0f});
    SceneObject& b = MakeObject(scene, "b", {0.5f, 0.0f});
    SceneObject& c = MakeObject(scene, "c", {-0.5f, 0.0f});
    for (SceneObject* o : {&a, &b, &c}) {
      AddCircle(*o, 0.3f);
      objects.push_back(o);
      ears.push_back(&o->AddComponent<TriggerRecorder>(&log));
    }
  }
  Log log;
  std::vector<SceneObject*> objects;
  std::vector<TriggerRecorder*> ears;
};

TEST(TriggerReentrancyTest, HidingTheOtherObjectMidDispatchSendsItsExitRightAfter) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Volley v(scene);
  v.ears[0]->onEnter = [](Collider2D& other) { other.Object().SetActive(false); };
  driver.Step(2);
  EXPECT_EQ(v.log, (Log{"a enter b", "a exit b", "a enter c", "a exit c"}));
  EXPECT_EQ(PhysicsWorld::For(scene).ContactCount(), 0u);
}

TEST(TriggerReentrancyTest, ABulletHidingItselfOnItsFirstHitStillTellsThatTargetAndNoOther) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Volley v(scene);
  v.ears[0]->onEnter = [&](Collider2D&) { v.objects[0]->SetActive(false); };
  driver.Step(2);
  // The hit enemy hears the whole contact; the second enemy's contact ended
  // before its turn, so it hears nothing at all.
  EXPECT_EQ(v.log, (Log{"a enter b", "b enter a", "b exit a"}));
  EXPECT_EQ(v.ears[2]->enters + v.ears[2]->exits, 0);
}

TEST(TriggerReentrancyTest, APoolHidingAndShowingTheSameObjectInTheCallbackPairsEveryEvent) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Log log;
  SceneObject& gun = MakeObject(scene, "a", {0.0f, 0.0f});
  SceneObject& bullet = MakeObject(scene, "b", {0.1f, 0.0f});
  AddCircle(gun, 0.5f);
  AddCircle(bullet, 0.5f);
  auto& gunEar = gun.AddComponent<TriggerRecorder>(&log);
  auto& bulletEar = bullet.AddComponent<TriggerRecorder>(&log);
  int reuses = 0;
  gunEar.onEnter = [&](Collider2D& other) {
    if (reuses++ == 0) {
      other.Object().SetActive(false);  // back to the pool...
      other.Object().SetActive(true);   // ...and out again, same place
    }
  };
  driver.Step(1);
  EXPECT_EQ(log, (Log{"a enter b", "b enter a", "a exit b", "b exit a"}));
  driver.Step(1);
  EXPECT_EQ(log.size(), 6u) << "the shown-again bullet enters afresh at the next step";
  EXPECT_EQ(gunEar.enters - gunEar.exits, 1);
  EXPECT_EQ(bulletEar.enters - bulletEar.exits, 1);
}

// Spawns a collider on top of itself and adds a listener to its own object, once.
class Spawner : public Component {
 public:
  explicit Spawner(Log& log) : log_(log) {}
  TriggerRecorder* added = nullptr;
  SceneObject* spawned = nullptr;

  void OnTriggerEnter(Collider2D&) override {
    if (spawned != nullptr) {
      return;
    }
    SceneObject& fresh = MakeObject(GetScene(), "fresh", GetTransform().Position().XY());
    AddCircle(fresh, 0.05f);  // reaches "a" only
    fresh.AddComponent<TriggerRecorder>(&log_);
    spawned = &fresh;
    added = &Object().AddComponent<TriggerRecorder>(&log_);
  }

 private:
  Log& log_;
};

TEST(TriggerReentrancyTest, CollidersAndListenersAddedByACallbackJoinFromTheNextEventOrStep) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Volley v(scene);
  auto& spawner = v.objects[0]->AddComponent<Spawner>(v.log);
  driver.Step(1);
  ASSERT_NE(spawner.added, nullptr);
  // Event (a, b) spawned the listener; it hears (a, c), not (a, b). "fresh" waits for the next step.
  EXPECT_EQ(v.log, (Log{"a enter b", "b enter a", "a enter c", "a enter c", "c enter a"}));
  v.log.clear();
  driver.Step(1);
  EXPECT_EQ(v.log, (Log{"a enter fresh", "a enter fresh", "fresh enter a"}));
}

TEST(TriggerReentrancyTest, AnExitCallbackThatHidesAThirdObjectChainsItsExit) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Volley v(scene);
  driver.Step(1);
  v.log.clear();
  v.ears[1]->onExit = [&](Collider2D&) { v.objects[2]->SetActive(false); };
  v.objects[1]->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
  driver.Step(1);
  EXPECT_EQ(v.log, (Log{"a exit b", "b exit a", "a exit c"}));
}

TEST(TriggerReentrancyTest, DisablingAColliderFromItsOwnEnterLeavesNothingBehind) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Volley v(scene);
  auto* own = v.objects[0]->GetComponent<Collider2D>();
  v.ears[0]->onEnter = [&](Collider2D&) { own->SetEnabled(false); };
  driver.Step(3);
  // The object stays active, so its listener hears the exit of the contact it was told of.
  EXPECT_EQ(v.log, (Log{"a enter b", "b enter a", "a exit b", "b exit a"}));
  EXPECT_FALSE(own->IsInWorld());
}

}  // namespace
}  // namespace engine
