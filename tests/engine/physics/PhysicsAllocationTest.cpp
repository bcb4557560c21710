// A warmed-up battle of a few hundred colliders, with bullets hiding on hits
// and a pool showing them again, steps without touching the heap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using physicstest::AddBox;
using physicstest::AddCircle;
using physicstest::MakeObject;

constexpr int kBulletLayer = 8;
constexpr int kEnemyLayer = 9;

// Keeps the enemies moving on every fixed step, so the measured frames include colliders whose
// transforms change.
class Walker : public Component {
 protected:
  void OnFixedUpdate() override {
    Transform& t = GetTransform();
    Vector3 p = t.LocalPosition();
    // Computed from baseY_, not from the current y, so the swing stays within 1.5 of the start
    // height and does not drift. Adding p.x, which never changes, gives enemies in different
    // columns different phases.
    p.y = baseY_ + std::sin(static_cast<float>(GetScene().GetTime().FixedTime()) * 2.0f + p.x) * 1.5f;
    t.SetLocalPosition(p);
  }
  void OnStart() override { baseY_ = GetTransform().LocalPosition().y; }

 private:
  float baseY_ = 0.0f;
};

// A bullet leaves play by hitting an enemy or by passing x = 10. Both paths deactivate the object
// and never destroy it, so the pointers in Gun's pool stay valid. The hits pointer must be set
// before the first enemy contact.
class Shot : public Component {
 public:
  int* hits = nullptr;

  void OnTriggerEnter(Collider2D& other) override {
    if (other.CompareTag("Enemy")) {
      ++*hits;
      Object().SetActive(false);  // back to the pool
    }
  }

 protected:
  void OnFixedUpdate() override {
    if (GetTransform().LocalPosition().x > 10.0f) {
      Object().SetActive(false);
    }
  }
};

// Shows at most 8 inactive bullets per update, so bullets that Shot has hidden come back into
// play. The pool holds plain pointers to objects that belong to the scene.
class Gun : public Component {
 public:
  std::vector<SceneObject*> pool;
  std::vector<Collider2D*> blastResults;
  int blasts = 0;

 protected:
  void OnUpdate() override {
    int shown = 0;
    for (SceneObject* bullet : pool) {
      if (!bullet->ActiveSelf() && shown < 8) {
        // The position is set before activation, so the bullet does not become active at the place
        // where it was last hidden.
        bullet->GetTransform().SetLocalPosition({-10.0f, GetScene().GetRandom().Range(-4.0f, 4.0f), 0.0f});
        bullet->SetActive(true);
        bullet->GetComponent<Rigidbody2D>()->SetVelocity({12.0f, 0.0f});
        ++shown;
      }
    }
    if (GetScene().GetTime().FrameCount() % 10 == 0) {
      QueryFilter2D enemies;
      enemies.tag = "Enemy";
      // The result vector is a member so that its capacity can carry over from one query to the
      // next. The sum counts colliders found, not queries made.
      blasts += static_cast<int>(PhysicsWorld::For(GetScene()).OverlapCircle({0.0f, 0.0f}, 3.0f, blastResults, enemies));
    }
  }
};

TEST(PhysicsAllocationTest, SteadyBattleStepsAllocateNothing) {
  Scene scene;
  HeadlessDriver driver(scene);
  PhysicsWorld& world = PhysicsWorld::For(scene);
  // Bullets ignore bullets and enemies ignore enemies, which leaves bullet against enemy as the
  // contact that matters.
  world.SetLayerCollision(kBulletLayer, kBulletLayer, false);
  world.SetLayerCollision(kEnemyLayer, kEnemyLayer, false);
  int hits = 0;
  for (int i = 0; i < 100; ++i) {
    // Places the enemies on a diagonal from (-6, -4) to (8.85, 3.92), across the bullets' path.
    SceneObject& enemy = MakeObject(scene, "enemy", {-6.0f + 0.15f * i, -4.0f + 0.08f * i});
    enemy.AddComponent<Walker>();
    SceneObject& hitbox = MakeObject(scene, "hitbox", {0.0f, 0.3f}, &enemy);
    hitbox.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    // The tag goes on the child because Shot tests the collider it touched, and the collider sits
    // on the child.
    hitbox.SetTag("Enemy");
    hitbox.SetLayer(kEnemyLayer);
    AddBox(hitbox, {0.6f, 0.8f});
  }
  auto& gun = scene.CreateObject("gun").AddComponent<Gun>();
  for (int i = 0; i < 220; ++i) {
    SceneObject& bullet = MakeObject(scene, "bullet", {-10.0f, 0.0f});
    bullet.SetLayer(kBulletLayer);
    bullet.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    AddCircle(bullet, 0.1f);
    bullet.AddComponent<Shot>().hits = &hits;
    bullet.SetActive(false);
    gun.pool.push_back(&bullet);
  }
  SceneObject& ground = MakeObject(scene, "ground", {0.0f, -6.0f});  // too wide for the grid
  AddBox(ground, {400.0f, 1.0f});

  // Warm-up: at 8 bullets per update, the 220 in the pool need at least 28 updates to go out, and
  // buffers get time to reach their working size before counting starts.
  driver.Step(300);
  const int hitsBefore = hits;
  const int blastsBefore = gun.blasts;
  // Created after the warm-up and after the baselines are read, so the count covers just the next
  // 600 frames.
  testsupport::AllocationCounter counter;
  driver.Step(600);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(hits - hitsBefore, 200) << "the pool churned during the measured frames";
  EXPECT_GT(gun.blasts - blastsBefore, 0);
  // The hitboxes and the ground make 101 colliders, so the bullets must supply the rest for the
  // load to be realistic.
  EXPECT_GT(world.ColliderCount(), 250u);
}

}  // namespace
}  // namespace engine
