// Overlap queries for explosions and area checks, and collider shapes that
// follow their object's world transform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using physicstest::AddBox;
using physicstest::AddCircle;
using physicstest::MakeObject;
using physicstest::TriggerRecorder;

// Keeps the order of the results, so comparing names also checks the sorting. The name is that of
// the object holding the collider: "hit1", not "enemy1".
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (const Collider2D* c : colliders) {
    names.push_back(c->Object().Name());
  }
  return names;
}

// Builds five trigger hitboxes centred at (i, 0.5), each reaching 0.25 to every side, and one
// solid circle, the boss, on the same centre as hit2. The boss is created last and so comes last
// in results sorted by id.
class PhysicsQueryTest : public ::testing::Test {
 protected:
  static constexpr int kEnemyLayer = 9;

  PhysicsQueryTest() {
    // Enemies are hit through a child collider, as in the game.
    for (int i = 0; i < 5; ++i) {
      SceneObject& enemy = MakeObject(scene, "enemy" + std::to_string(i), {static_cast<float>(i), 0.0f});
      SceneObject& hitbox = MakeObject(scene, "hit" + std::to_string(i), {0.0f, 0.5f}, &enemy);
      hitbox.SetTag("Enemy");
      hitbox.SetLayer(kEnemyLayer);
      AddBox(hitbox, {0.5f, 0.5f});
    }
    SceneObject& boss = MakeObject(scene, "boss", {2.0f, 0.5f});
    boss.SetTag("Boss");
    AddCircle(boss, 0.3f, false);
  }

  // Must be declared before world, whose initializer uses it; members are initialized in
  // declaration order, ahead of the constructor body.
  Scene scene;
  PhysicsWorld& world = PhysicsWorld::For(scene);
  std::vector<Collider2D*> results;
};

TEST_F(PhysicsQueryTest, OverlapCircleFiltersByTagLayerAndTriggerAndSortsById) {
  // From x = 2, the near edges of hit1 and hit3 are 0.75 away and those of hit0 and hit4 are 1.75
  // away, so a radius of 1.05 splits them clearly.
  EXPECT_EQ(world.OverlapCircle({2.0f, 0.5f}, 1.05f, results), 4u);
  EXPECT_EQ(Names(results), (std::vector<std::string>{"hit1", "hit2", "hit3", "boss"}));

  QueryFilter2D enemies;
  enemies.tag = "Enemy";
  // The same vector is passed again without clearing it; the exact comparison below fails if
  // earlier results are kept.
  world.OverlapCircle({2.0f, 0.5f}, 1.05f, results, enemies);
  EXPECT_EQ(Names(results), (std::vector<std::string>{"hit1", "hit2", "hit3"}));

  QueryFilter2D notEnemyLayer;
  notEnemyLayer.layerMask = ~PhysicsWorld::LayerBit(kEnemyLayer);
  world.OverlapCircle({2.0f, 0.5f}, 1.05f, results, notEnemyLayer);
  EXPECT_EQ(Names(results), (std::vector<std::string>{"boss"}));

  QueryFilter2D solidOnly;
  solidOnly.includeTriggers = false;
  // Radius 5 reaches every hitbox, so only the trigger filter can reduce the result to the boss.
  world.OverlapCircle({2.0f, 0.5f}, 5.0f, results, solidOnly);
  EXPECT_EQ(Names(results), (std::vector<std::string>{"boss"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsAsTheyStandNowAndSkipWhatLeftTheScene) {
  // Moves the parent while the collider is on the child. The hitbox then spans x 19.75 to 20.25
  // and y 0.25 to 0.75, around the queried point.
  scene.Find("enemy4")->GetTransform().SetLocalPosition({20.0f, 0.0f, 0.0f});
  EXPECT_EQ(world.OverlapPoint({20.1f, 0.6f}, results), 1u) << "no step needed";
  scene.Find("enemy4")->SetActive(false);
  EXPECT_EQ(world.OverlapPoint({20.1f, 0.6f}, results), 0u);
  // The object is queried again with no step in between, so the query itself has to leave out an
  // object already marked for destruction.
  scene.Destroy(*scene.Find("enemy0"));
  EXPECT_EQ(world.OverlapPoint({0.0f, 0.5f}, results), 0u) << "waiting to be destroyed";
}

TEST_F(PhysicsQueryTest, OverlapBoxIsOrientedAndOverlapPointUsesEdges) {
  // A thin box along the diagonal from (0, 0) to (4, 4) touches only the
  // enemies whose hitbox (centre (i, 0.5)) lies near the line y = x.
  world.OverlapBox({2.0f, 2.0f}, {5.66f, 0.2f}, 45.0f, results);
  EXPECT_EQ(Names(results), (std::vector<std::string>{"hit0", "hit1"}));
  world.OverlapBox({2.0f, 2.0f}, {5.66f, 0.2f}, 0.0f, results);
  EXPECT_TRUE(results.empty()) << "unturned, it lies above every hitbox";
  // 3.25 and 0.75 are exact in binary floating point, so this tests that edges count as inside
  // without depending on rounding.
  EXPECT_EQ(world.OverlapPoint({3.25f, 0.75f}, results), 1u) << "exactly on the corner of hit3";
}

// Follows one child box through its parent's rotation, scale and mirroring. The local position (1,
// 0) doubles to (2, 0), turns to (0, 2) and lands at (10, 2).
TEST(PhysicsShapeTest, ChildCollidersFollowTurnedScaledAndMirroredParents) {
  Scene scene;
  PhysicsWorld& world = PhysicsWorld::For(scene);
  std::vector<Collider2D*> results;
  SceneObject& parent = MakeObject(scene, "parent", {10.0f, 0.0f});
  parent.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  SceneObject& child = MakeObject(scene, "child", {1.0f, 0.0f}, &parent);  // world (10, 2)
  auto& box = AddBox(child, {1.0f, 0.25f});  // world 2 x 0.5, turned 90: tall and thin
  box.SetOffset({0.5f, 0.0f});               // world +1 in y: centre (10, 3)
  const Shape2D shape = box.WorldShape();
  EXPECT_NEAR(shape.center.x, 10.0f, 1e-4f);
  EXPECT_NEAR(shape.center.y, 3.0f, 1e-4f);
  // The box spans x 9.75 to 10.25 and y 2 to 4. If the turn were ignored it would be wide and
  // flat, and both of these answers would flip.
  EXPECT_TRUE(box.OverlapPoint({10.0f, 3.95f}));
  EXPECT_FALSE(box.OverlapPoint({10.4f, 3.0f}));

  auto& circle = AddCircle(MakeObject(scene, "ring", {0.0f, 0.0f}, &parent), 0.5f);
  parent.GetTransform().SetLocalScale({-1.0f, 3.0f, 1.0f});  // mirrored, stretched
  // A circle stays a circle under uneven scale: 0.5 times the larger of |-1| and 3 gives 1.5. The
  // sign of a mirrored axis must not reach the radius.
  EXPECT_NEAR(circle.WorldShape().radius, 1.5f, 1e-5f) << "the larger scale wins";

  parent.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  parent.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // mirrored by a half turn
  // The child now sits at (9, 0) and its box, offset the other way, spans x 8..9.
  EXPECT_EQ(world.OverlapPoint({8.9f, 0.05f}, results), 1u);
  EXPECT_EQ(results[0], &box);
}

// The ability explosion: a trigger circle that grows over a tween and hurts
// whatever it reaches, once each, nearest first.
class GrowingBlast : public Component {
 public:
  std::vector<std::string> hits;

  void OnTriggerEnter(Collider2D& other) override {
    if (other.CompareTag("Enemy")) {
      hits.push_back(other.Object().Name());
    }
  }

 protected:
  // Resets the collider and radius, so every activation starts small again. The circle must
  // already be on the object, since the pointer is used unchecked; the tween's callbacks keep that
  // pointer too, so the collider has to outlive the tween.
  void OnEnable() override {
    auto* circle = Object().GetComponent<CircleCollider2D>();
    circle->SetEnabled(true);
    circle->SetRadius(0.2f);
    GetScene()
        .Tweens()
        .FloatValue(0.2f, 3.0f, 0.5f, [circle](float r) { circle->SetRadius(r); })
        .SetEase(Ease::OutCubic)
        .OnComplete([circle] { circle->SetEnabled(false); });
  }
};

TEST(PhysicsScenarioTest, AGrowingExplosionReachesEnemiesNearestFirstAndStopsWhenDone) {
  Scene scene;
  HeadlessDriver driver(scene);
  // Created in an order that differs from the distances, so the expected hit order cannot come
  // from creation order.
  for (const auto& [name, x] : {std::pair{"far", 4.0f}, std::pair{"near", 1.0f}, std::pair{"mid", -2.0f}}) {
    SceneObject& enemy = MakeObject(scene, name, {x, 0.0f});
    enemy.SetTag("Enemy");
    AddBox(enemy, {0.5f, 0.5f});
  }
  SceneObject& blast = MakeObject(scene, "blast", {0.0f, 0.0f});
  // Inactive while the components are added, so that OnEnable runs at the activation below, with
  // the circle already in place.
  blast.SetActive(false);
  AddCircle(blast, 0.2f);
  auto& fx = blast.AddComponent<GrowingBlast>();
  blast.SetActive(true);
  // One second covers the half-second growth and its completion callback. The radius ends at 3,
  // past the near edges at 0.75 and 1.75.
  driver.StepSeconds(1.0);
  EXPECT_EQ(fx.hits, (std::vector<std::string>{"near", "mid"})) << "far (3.75 away) is out of reach";
  EXPECT_FALSE(blast.GetComponent<CircleCollider2D>()->IsInWorld()) << "disabled when the growth ends";
  // The enemies do not touch each other, so any contact left here would be one the blast failed to
  // release when its circle was disabled.
  EXPECT_EQ(PhysicsWorld::For(scene).ContactCount(), 0u);
}

}  // namespace
}  // namespace engine
