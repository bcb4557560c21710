// Enter and exit events as the game sees them: both sides hear each contact
// once, leaving the scene in any way ends a contact, nothing is heard from a
// collider that is not in the scene, and the order is the same every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::AddBox;
using physicstest::AddCircle;
using physicstest::MakeObject;
using physicstest::TriggerRecorder;
using Log = std::vector<std::string>;

constexpr float kStep = 0.02f;  // one fixed step per frame

TEST(TriggerEventsTest, AMovingBulletEntersAndLeavesAStillTargetOnTheRightSteps) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  // The extra 0.05 puts the contact limit of 0.6 midway between two positions: x is -0.65 after
  // step 14 and -0.55 after step 15, so float rounding can't shift the result by a step.
  SceneObject& bullet = MakeObject(scene, "bullet", {-2.05f, 0.0f});
  auto& body = bullet.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  body.SetVelocity({5.0f, 0.0f});  // 0.1 per step
  auto& bulletCollider = AddCircle(bullet, 0.1f);
  auto& bulletEar = bullet.AddComponent<TriggerRecorder>();
  SceneObject& target = MakeObject(scene, "target", {0.0f, 0.0f});
  target.SetTag("Enemy");
  auto& targetCollider = AddBox(target, {1.0f, 1.0f}, false);  // solid: the trigger is the bullet's
  auto& targetEar = target.AddComponent<TriggerRecorder>();
  PhysicsWorld& world = PhysicsWorld::For(scene);

  std::int64_t enteredAt = -1;
  std::int64_t exitedAt = -1;
  // Reading StepCount() inside the callback works because the world has already counted the step
  // in progress when it sends that step's events.
  bulletEar.onEnter = [&](Collider2D& other) {
    enteredAt = world.StepCount();
    EXPECT_EQ(&other, &targetCollider);
    EXPECT_TRUE(other.CompareTag("Enemy"));
  };
  bulletEar.onExit = [&](Collider2D&) { exitedAt = world.StepCount(); };

  driver.Step(50);
  ASSERT_EQ(world.StepCount(), 50);
  // x after n steps is -2.05 + 0.1 n: it first reaches the box (edge -0.5, radius 0.1)
  // at n = 15 (x = -0.55) and is clear of it from n = 27 (x = 0.65).
  EXPECT_EQ(enteredAt, 15);
  // After step 26 the bullet is at 0.55, still inside the 0.6 reach, so the exit can't come
  // sooner.
  EXPECT_EQ(exitedAt, 27);
  EXPECT_EQ(bulletEar.enters, 1);
  EXPECT_EQ(bulletEar.exits, 1);
  EXPECT_EQ(targetEar.enters, 1);
  EXPECT_EQ(targetEar.exits, 1);
  EXPECT_EQ(targetEar.lastOther, &bulletCollider);
  EXPECT_EQ(world.ContactCount(), 0u);
}

// The circle covers x from -1 to 1 and the box from 0 to 1, so the shapes do overlap; the silence
// comes from neither being a trigger.
TEST(TriggerEventsTest, TwoSolidCollidersNeverMakeAContact) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  SceneObject& a = MakeObject(scene, "a", {0.0f, 0.0f});
  AddCircle(a, 1.0f, false);
  auto& ear = a.AddComponent<TriggerRecorder>();
  AddBox(MakeObject(scene, "b", {0.5f, 0.0f}), {1.0f, 1.0f}, false);
  driver.Step(3);
  EXPECT_EQ(ear.enters, 0);
}

// Two overlapping triggers whose events are counted on both objects.
struct OverlappingPair {
  // The centres are 0.5 apart and the radii add up to 1, so the pair touches from the first step.
  // a's collider joins first and gets the lower id, which puts a's lines ahead of b's in the log.
  // Both recorders write through a pointer to log, so a pair must stay where it was built.
  explicit OverlappingPair(Scene& scene)
      : a(MakeObject(scene, "a", {0.0f, 0.0f})), b(MakeObject(scene, "b", {0.5f, 0.0f})) {
    colliderA = &AddCircle(a, 0.5f);
    colliderB = &AddCircle(b, 0.5f);
    earA = &a.AddComponent<TriggerRecorder>(&log);
    earB = &b.AddComponent<TriggerRecorder>(&log);
  }
  Log log;
  SceneObject& a;
  SceneObject& b;
  Collider2D* colliderA;
  Collider2D* colliderB;
  TriggerRecorder* earA;
  TriggerRecorder* earB;
};

TEST(TriggerEventsTest, DisablingAColliderEndsItsContactAtOnceAndReEnablingEntersAgain) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  OverlappingPair pair(scene);
  driver.Step(1);
  ASSERT_EQ(pair.log, (Log{"a enter b", "b enter a"}));

  pair.colliderB->SetEnabled(false);
  // The object is still active, so both objects' listeners hear the exit, right away.
  EXPECT_EQ(pair.log, (Log{"a enter b", "b enter a", "a exit b", "b exit a"}));
  EXPECT_FALSE(pair.colliderA->IsTouching(*pair.colliderB));
  driver.Step(5);
  EXPECT_EQ(pair.log.size(), 4u) << "a disabled collider causes nothing more";

  pair.colliderB->SetEnabled(true);
  EXPECT_EQ(pair.log.size(), 4u) << "the enter waits for the next step";
  driver.Step(1);
  EXPECT_EQ(pair.log, (Log{"a enter b", "b enter a", "a exit b", "b exit a", "a enter b", "b enter a"}));
  EXPECT_TRUE(pair.colliderA->IsTouching(*pair.colliderB));
}

TEST(TriggerEventsTest, DeactivatingAParentEndsTheChildsContactsAndOnlyTheOtherSideHears) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Log log;
  SceneObject& enemy = MakeObject(scene, "enemy", {3.0f, 0.0f});
  SceneObject& hitbox = MakeObject(scene, "hitbox", {-3.0f, 0.0f}, &enemy);  // world (0, 0)
  AddBox(hitbox, {1.0f, 1.0f});
  auto& hitboxEar = hitbox.AddComponent<TriggerRecorder>(&log);
  SceneObject& gate = MakeObject(scene, "gate", {0.4f, 0.0f});
  AddCircle(gate, 0.2f);
  auto& gateEar = gate.AddComponent<TriggerRecorder>(&log);
  driver.Step(1);
  ASSERT_EQ(log, (Log{"hitbox enter gate", "gate enter hitbox"}));

  // Deactivating the parent takes the child's collider out during this call, so the gate hears its
  // exit without a step.
  enemy.SetActive(false);
  EXPECT_EQ(log, (Log{"hitbox enter gate", "gate enter hitbox", "gate exit hitbox"}));
  EXPECT_EQ(hitboxEar.exits, 0) << "an inactive object hears nothing";
  driver.Step(3);
  enemy.SetActive(true);
  driver.Step(1);
  EXPECT_EQ(gateEar.enters, 2);
  // The hitbox hears a second enter though it did not hear the first contact's exit, so a listener
  // that counts contacts has to allow for its own deactivation.
  EXPECT_EQ(hitboxEar.enters, 2);
  EXPECT_EQ(gateEar.exits, 1);
}

// Destroys its target from the per-frame phase, after that frame's fixed steps.
class DestroyOnUpdate : public Component {
 public:
  SceneObject* target = nullptr;

 protected:
  void OnUpdate() override {
    if (target != nullptr) {
      GetScene().Destroy(*target);
      // Cleared at once, since the object is freed at the end of the frame and the pointer would
      // dangle on the next update.
      target = nullptr;
    }
  }
};

TEST(TriggerEventsTest, DestroyingAnObjectEndsItsContactsOnceWhenItIsTornDown) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  OverlappingPair pair(scene);
  int exitsHeardByB = 0;  // b's listener is freed with b, so count outside it
  pair.earB->onExit = [&](Collider2D&) { ++exitsHeardByB; };
  driver.Step(1);
  scene.CreateObject("destroyer").AddComponent<DestroyOnUpdate>().target = &pair.b;
  // The first of these frames runs its fixed step, then OnUpdate() marks b, and b is torn down as
  // the frame ends. From here on pair.b, colliderB and earB dangle, so the checks read a's side,
  // the outside counter and the world.
  driver.Step(3);
  EXPECT_EQ(pair.earA->enters, 1);
  EXPECT_EQ(pair.earA->exits, 1);
  EXPECT_EQ(exitsHeardByB, 0) << "torn down at the end of the frame: it had already left the scene";
  EXPECT_EQ(PhysicsWorld::For(scene).ColliderCount(), 1u);
  EXPECT_EQ(PhysicsWorld::For(scene).ContactCount(), 0u);
}

TEST(TriggerEventsTest, DestroyInsideATriggerCallbackEndsTheContactAtTheNextStepOfTheSameFrame) {
  Scene scene;
  HeadlessDriver driver(scene, kStep * 2.0f);  // two fixed steps per frame
  OverlappingPair pair(scene);
  // Destroy() waits, so b survives the dispatch it is called from and still hears its own enter.
  pair.earA->onEnter = [&](Collider2D& other) { scene.Destroy(other.Object()); };
  driver.Step(1);
  // b is gone with its listener now; the shared log tells what it heard.
  EXPECT_EQ(pair.log, (Log{"a enter b", "b enter a", "a exit b", "b exit a"}))
      << "the second step of the frame sees b waiting to go; b is still in the scene and hears it";
  driver.Step(2);
  EXPECT_EQ(pair.earA->enters, 1);
  EXPECT_EQ(pair.earA->exits, 1);
}

TEST(TriggerEventsTest, CollidersThatAreNotInTheSceneCauseNoEvents) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Log log;
  // The probe reaches 1 unit and the three other objects lie within 0.2 of it, so distance can't
  // explain an empty log.
  SceneObject& probe = MakeObject(scene, "probe", {0.0f, 0.0f});
  AddCircle(probe, 1.0f);
  probe.AddComponent<TriggerRecorder>(&log);

  SceneObject& hidden = MakeObject(scene, "hidden", {0.1f, 0.0f});
  hidden.SetActive(false);
  AddCircle(hidden, 1.0f);  // added while inactive
  hidden.AddComponent<TriggerRecorder>(&log);

  SceneObject& folder = MakeObject(scene, "folder", {0.0f, 0.0f});
  folder.SetActive(false);
  SceneObject& nested = MakeObject(scene, "nested", {0.2f, 0.0f}, &folder);
  AddCircle(nested, 1.0f);
  nested.AddComponent<TriggerRecorder>(&log);

  SceneObject& switchedOff = MakeObject(scene, "off", {-0.1f, 0.0f});
  // Here the object is active and the collider itself is off, unlike the two cases above, where an
  // inactive object or parent keeps it out.
  AddCircle(switchedOff, 1.0f).SetEnabled(false);
  switchedOff.AddComponent<TriggerRecorder>(&log);

  driver.Step(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(PhysicsWorld::For(scene).ColliderCount(), 1u);

  // The folder's child is the one that joins: hidden is still inactive and off still has a
  // disabled collider.
  folder.SetActive(true);
  driver.Step(1);
  EXPECT_EQ(log, (Log{"probe enter nested", "nested enter probe"}));
}

TEST(TriggerEventsTest, EventsOfOneStepGoInColliderIdOrderExitsFirst) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  Log log;
  // Ids follow the order the colliders joined: c (1), a (2), b (3).
  SceneObject& c = MakeObject(scene, "c", {0.2f, 0.0f});
  AddCircle(c, 1.0f);
  SceneObject& a = MakeObject(scene, "a", {0.0f, 0.0f});
  AddCircle(a, 1.0f);
  SceneObject& b = MakeObject(scene, "b", {0.1f, 0.0f});
  AddCircle(b, 1.0f);
  SceneObject& far = MakeObject(scene, "far", {10.0f, 0.0f});
  AddCircle(far, 0.5f);
  for (SceneObject* o : {&c, &a, &b, &far}) {
    o->AddComponent<TriggerRecorder>(&log);
  }
  driver.Step(1);
  // Pairs are sorted by lower id, then higher: (1,2), (1,3), (2,3). Within a pair the object with
  // the lower id hears first. Names play no part: c leads because it joined first.
  EXPECT_EQ(log, (Log{"c enter a", "a enter c", "c enter b", "b enter c", "a enter b", "b enter a"}));

  log.clear();
  b.GetTransform().SetLocalPosition({10.2f, 0.0f, 0.0f});  // leaves c and a, meets far
  driver.Step(1);
  EXPECT_EQ(log, (Log{"c exit b", "b exit c", "a exit b", "b exit a", "b enter far", "far enter b"}));
}

// A field of drifting triggers, logged with step numbers.
Log RunDriftingField(std::uint64_t seed) {
  // Declared before the scene so that it outlives the recorders that write to it.
  Log log;
  Scene scene(seed);
  HeadlessDriver driver(scene, 1.0f / 60.0f);
  for (int i = 0; i < 40; ++i) {
    // Braces fix the order of the two draws, x before y; as plain function arguments their order
    // would be up to the compiler, and the field could differ between builds.
    SceneObject& o = MakeObject(scene, "o" + std::to_string(i),
                                {scene.GetRandom().Range(-5.0f, 5.0f), scene.GetRandom().Range(-3.0f, 3.0f)});
    auto& body = o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    body.SetVelocity(scene.GetRandom().InsideUnitCircle() * 3.0f);
    if (i % 2 == 0) {
      AddCircle(o, scene.GetRandom().Range(0.2f, 0.8f));
    } else {
      o.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, scene.GetRandom().Range(0.0f, 90.0f)});
      AddBox(o, {scene.GetRandom().Range(0.3f, 1.5f), 0.4f});
    }
    o.AddComponent<TriggerRecorder>(&log);
  }
  driver.Step(240);
  return log;
}

TEST(TriggerEventsTest, TheSameSeedGivesTheSameEventsInTheSameOrder) {
  const Log first = RunDriftingField(11);
  const Log second = RunDriftingField(11);
  // Two empty logs would also be equal, so the run must first prove that it produced events.
  ASSERT_GT(first.size(), 50u);
  EXPECT_EQ(first, second);
}

TEST(TriggerEventsTest, LayerMatrixDecidesWhichLayersMeetAndASwitchTakesEffectNextStep) {
  constexpr int kBullets = 8;
  constexpr int kEnemies = 9;
  constexpr int kHeadGate = 10;
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  PhysicsWorld& world = PhysicsWorld::For(scene);
  world.SetLayerCollision(kBullets, kBullets, false);
  world.SetLayerCollision(kEnemies, kHeadGate, false);
  EXPECT_FALSE(world.LayersCollide(kHeadGate, kEnemies)) << "the matrix is symmetric";
  EXPECT_TRUE(world.LayersCollide(kBullets, kEnemies));

  // All four shapes overlap one another, so a pair found apart below is kept apart by the matrix.
  SceneObject& bullet1 = MakeObject(scene, "bullet1", {0.0f, 0.0f});
  SceneObject& bullet2 = MakeObject(scene, "bullet2", {0.1f, 0.0f});
  SceneObject& enemy = MakeObject(scene, "enemy", {0.0f, 0.2f});
  SceneObject& gate = MakeObject(scene, "gate", {0.0f, -0.2f});
  bullet1.SetLayer(kBullets);
  bullet2.SetLayer(kBullets);
  enemy.SetLayer(kEnemies);
  gate.SetLayer(kHeadGate);
  auto& b1 = AddCircle(bullet1, 0.5f);
  auto& b2 = AddCircle(bullet2, 0.5f);
  auto& e = AddCircle(enemy, 0.5f);
  auto& g = AddBox(gate, {1.0f, 1.0f});
  driver.Step(1);
  EXPECT_FALSE(b1.IsTouching(b2));
  EXPECT_TRUE(b1.IsTouching(e));
  EXPECT_TRUE(b2.IsTouching(e));
  EXPECT_FALSE(e.IsTouching(g));
  EXPECT_TRUE(b1.IsTouching(g));

  // Added after the first step, so this listener has missed the enters from both bullets; its
  // counts start with the layer switch.
  auto& enemyEar = enemy.AddComponent<TriggerRecorder>();
  enemy.SetLayer(kBullets);  // now meets the gate but no bullet
  driver.Step(1);
  // The exits are from bullet1 and bullet2, since the bullet layer doesn't meet itself; the one
  // enter is the gate, whose layer the bullet layer does meet.
  EXPECT_EQ(enemyEar.exits, 2);
  EXPECT_EQ(enemyEar.enters, 1);
  EXPECT_TRUE(e.IsTouching(g));
  EXPECT_FALSE(e.IsTouching(b1));
}

TEST(TriggerEventsTest, ABodyThatIsNotSimulatedStandsStillAndLeavesItsContacts) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  OverlappingPair pair(scene);
  auto& body = pair.b.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);
  body.SetVelocity({1.0f, 0.0f});
  driver.Step(1);
  ASSERT_EQ(pair.earA->enters, 1);
  // Turning simulation off ends the contact though the object stays active and the shapes still
  // overlap: b is at 0.52 after one step of 0.02.
  body.SetSimulated(false);
  const Vector3 before = pair.b.GetTransform().Position();
  driver.Step(2);
  EXPECT_EQ(pair.earA->exits, 1);
  EXPECT_EQ(pair.b.GetTransform().Position(), before);
  body.SetSimulated(true);
  // b moves on from where it stood, to 0.54, which is within reach of a, so a second enter
  // follows.
  driver.Step(1);
  EXPECT_EQ(pair.earA->enters, 2);
}

}  // namespace
}  // namespace engine
