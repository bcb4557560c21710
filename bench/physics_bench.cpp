// Cost of one physics step in a battle: a few hundred enemies and thousands
// of bullets, all triggers, bullets meeting enemies but not each other. The
// same scene runs in the engine's world and, when it is available, in Box2D
// (sensors on dynamic bullets and kinematic enemies) as a reference point.
// The bullet-count series shows how the step grows with the population.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#if defined(RAILGUARD_HAVE_BOX2D)
#include <box2d/box2d.h>
#endif

namespace {

// Both engine runs step by this same amount, so one iteration covers equal simulated time in each.
constexpr float kStep = 0.02f;
// Half extents of an arena centred on the origin, 40 by 20 units. There are no walls: the timed
// loops keep bodies near it by turning their velocities with Bounce.
constexpr float kHalfWidth = 20.0f;
constexpr float kHalfHeight = 10.0f;
// At 12 units a second a bullet covers 12 x 0.02 = 0.24 units in one step, more than its own
// diameter of 0.2.
constexpr float kBulletSpeed = 12.0f;
constexpr float kBulletRadius = 0.1f;
// Full sizes, as the engine's box collider is given them here; the Box2D run halves them for
// SetAsBox.
constexpr float kEnemyWidth = 0.8f;
constexpr float kEnemyHeight = 1.2f;
constexpr int kBulletLayer = 8;
constexpr int kEnemyLayer = 9;

// Start positions and velocities shared by both engines.
struct Actor {
  engine::Vector2 position;
  engine::Vector2 velocity;
  // Degrees, as SetLocalEulerAngles is given them; the Box2D run converts to radians. Bullets are
  // circles and keep 0.
  float angleDegrees;
};

struct Battle {
  std::vector<Actor> enemies;
  std::vector<Actor> bullets;
};

// The fixed seed gives the same layout for the same counts, which is what makes the two engines
// comparable. Enemies are drawn before bullets, so a series that changes only the bullet count
// keeps its 300 enemies in place.
Battle MakeBattle(int enemyCount, int bulletCount) {
  engine::Random random(2024);
  Battle battle;
  for (int i = 0; i < enemyCount; ++i) {
    // A braced list is evaluated left to right, so the random draws happen as x, y, velocity,
    // angle. A parenthesised constructor call would leave that order to the compiler and could
    // change the layout between builds.
    battle.enemies.push_back({{random.Range(-15.0f, 15.0f), random.Range(-8.0f, 8.0f)},
                              random.InsideUnitCircle(),
                              random.Range(-30.0f, 30.0f)});
  }
  for (int i = 0; i < bulletCount; ++i) {
    // A draw too close to the centre can normalise to zero. Such a bullet gets the direction (1,
    // 0) below, so every bullet starts at kBulletSpeed.
    const engine::Vector2 d = random.InsideUnitCircle().Normalized();
    battle.bullets.push_back({{random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight)},
                              (d.SqrMagnitude() > 0.0f ? d : engine::Vector2{1.0f, 0.0f}) * kBulletSpeed,
                              0.0f});
  }
  return battle;
}

// Turns a velocity component back when its position is outside the arena.
inline float Bounce(float position, float velocity, float limit) {
  // The sign of the velocity matters as much as the position. At x = 20.2 with v = 12 the result
  // is -12; if the body is still outside after the next step, -12 is kept. Testing the position
  // alone would flip it back and could hold it at the edge.
  if ((position > limit && velocity > 0.0f) || (position < -limit && velocity < 0.0f)) {
    return -velocity;
  }
  return velocity;
}

void RunEngineStep(benchmark::State& state, int enemyCount, int bulletCount) {
  engine::Scene scene;
  engine::PhysicsWorld& world = engine::PhysicsWorld::For(scene);
  world.Reserve(static_cast<std::size_t>(enemyCount + bulletCount));
  // Switching off the same-layer pairs leaves enemy against bullet as the pairing of interest,
  // matching the category and mask bits of the Box2D run.
  world.SetLayerCollision(kBulletLayer, kBulletLayer, false);
  world.SetLayerCollision(kEnemyLayer, kEnemyLayer, false);
  const Battle battle = MakeBattle(enemyCount, bulletCount);
  std::vector<engine::Rigidbody2D*> bodies;
  for (const Actor& e : battle.enemies) {
    engine::SceneObject& o = scene.CreateObject("enemy");
    o.SetTag("Enemy");
    o.SetLayer(kEnemyLayer);
    o.GetTransform().SetLocalPosition(engine::Vector3(e.position));
    o.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, e.angleDegrees});
    auto& body = o.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    body.SetVelocity(e.velocity);
    o.AddComponent<engine::BoxCollider2D>(engine::Vector2{kEnemyWidth, kEnemyHeight}).SetTrigger(true);
    bodies.push_back(&body);
  }
  for (const Actor& b : battle.bullets) {
    engine::SceneObject& o = scene.CreateObject("bullet");
    o.SetLayer(kBulletLayer);
    o.GetTransform().SetLocalPosition(engine::Vector3(b.position));
    // Kinematic here, while the Box2D run needs dynamic bullets to get sensor contacts at all.
    // Layout, shapes and pairings are the same in both.
    auto& body = o.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    body.SetVelocity(b.velocity);
    o.AddComponent<engine::CircleCollider2D>(kBulletRadius).SetTrigger(true);
    bodies.push_back(&body);
  }
  // One step outside the timed loop takes the first-step work on the new population out of the
  // measurement.
  world.FixedStep(kStep);
  std::size_t contacts = 0;
  for (auto _ : state) {
    for (engine::Rigidbody2D* body : bodies) {
      // The objects were created without a parent, so the local position is also the world
      // position and can be compared with the arena limits.
      const engine::Vector3& p = body->GetTransform().LocalPosition();
      const engine::Vector2 v = body->Velocity();
      body->SetVelocity({Bounce(p.x, v.x, kHalfWidth), Bounce(p.y, v.y, kHalfHeight)});
    }
    world.FixedStep(kStep);
    contacts += world.ContactCount();
  }
  // kAvgIterations divides the sum by the iteration count, giving the mean contacts per step.
  // Close values from both engines show that they did comparable work.
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * (enemyCount + bulletCount));
}

void BM_EngineBattleStep(benchmark::State& state) { RunEngineStep(state, 300, 3000); }
BENCHMARK(BM_EngineBattleStep)->Unit(benchmark::kMicrosecond);

void BM_EngineStepByBullets(benchmark::State& state) { RunEngineStep(state, 300, static_cast<int>(state.range(0))); }
// With multiplier 2 the library runs the two ends and the powers of two between them: 500, 512,
// 1024, 2048, 4096, 8192 and 16000.
BENCHMARK(BM_EngineStepByBullets)->RangeMultiplier(2)->Range(500, 16000)->Unit(benchmark::kMicrosecond);

// Times the query alone: the colliders have no rigidbodies, nothing is stepped, and the velocities
// and angles of the layout are not used.
void BM_EngineOverlapCircle(benchmark::State& state) {
  engine::Scene scene;
  engine::PhysicsWorld& world = engine::PhysicsWorld::For(scene);
  const Battle battle = MakeBattle(300, 3000);
  for (const Actor& e : battle.enemies) {
    engine::SceneObject& o = scene.CreateObject("enemy");
    o.SetTag("Enemy");
    o.GetTransform().SetLocalPosition(engine::Vector3(e.position));
    o.AddComponent<engine::BoxCollider2D>(engine::Vector2{kEnemyWidth, kEnemyHeight}).SetTrigger(true);
  }
  for (const Actor& b : battle.bullets) {
    engine::SceneObject& o = scene.CreateObject("bullet");
    o.GetTransform().SetLocalPosition(engine::Vector3(b.position));
    o.AddComponent<engine::CircleCollider2D>(kBulletRadius).SetTrigger(true);
  }
  // Kept outside the loop with room for 64 entries. With 300 enemies spread over 30 x 16 units, a
  // circle of radius 3 holds about 300 / 480 x 28.3 = 18 enemy centres, plus boxes that only reach
  // over its edge.
  std::vector<engine::Collider2D*> results;
  results.reserve(64);
  engine::QueryFilter2D enemies;
  // The bullets carry no tag, so the filter has to reject the ones near the circle; that rejection
  // is part of the measured cost.
  enemies.tag = "Enemy";
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.OverlapCircle({0.0f, 0.0f}, 3.0f, results, enemies));
  }
}
BENCHMARK(BM_EngineOverlapCircle)->Unit(benchmark::kMicrosecond);

#if defined(RAILGUARD_HAVE_BOX2D)

// Keeps the number of pairs touching right now by adding on begin and subtracting on end. The
// world's own contact count would also include pairs whose bounding boxes overlap without the
// shapes touching.
class ContactCounter : public b2ContactListener {
 public:
  void BeginContact(b2Contact*) override { ++touching; }
  void EndContact(b2Contact*) override { --touching; }
  long touching = 0;
};

void RunBox2DStep(benchmark::State& state, int enemyCount, int bulletCount) {
  b2World world(b2Vec2(0.0f, -9.81f));
  ContactCounter counter;
  world.SetContactListener(&counter);
  const Battle battle = MakeBattle(enemyCount, bulletCount);
  std::vector<b2Body*> bodies;
  // A pair is accepted when each category is in the other's mask. Bullet against enemy passes both
  // ways; bullet against bullet gives 0x0002 & 0x0004 = 0 and is dropped early.
  constexpr uint16 kBulletBits = 0x0002;
  constexpr uint16 kEnemyBits = 0x0004;
  for (const Actor& e : battle.enemies) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(e.position.x, e.position.y);
    def.angle = e.angleDegrees * engine::kDegToRad;
    def.linearVelocity.Set(e.velocity.x, e.velocity.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(kEnemyWidth * 0.5f, kEnemyHeight * 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.categoryBits = kEnemyBits;
    fixture.filter.maskBits = kBulletBits;
    // CreateFixture clones the shape, so the local box and fixture definition may go out of scope
    // at the end of each pass.
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  for (const Actor& b : battle.bullets) {
    b2BodyDef def;
    def.type = b2_dynamicBody;  // sensor contacts need one dynamic body
    // Cancels the world's gravity so that bullets fly straight as in the engine run. The enemies
    // are kinematic and gravity does not act on them.
    def.gravityScale = 0.0f;
    def.allowSleep = false;
    def.position.Set(b.position.x, b.position.y);
    def.linearVelocity.Set(b.velocity.x, b.velocity.y);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBulletRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    fixture.density = 1.0f;
    fixture.filter.categoryBits = kBulletBits;
    fixture.filter.maskBits = kEnemyBits;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  world.Step(kStep, 8, 3);
  long contacts = 0;
  for (auto _ : state) {
    for (b2Body* body : bodies) {
      const b2Vec2& p = body->GetPosition();
      const b2Vec2 v = body->GetLinearVelocity();
      const b2Vec2 bounced(Bounce(p.x, v.x, kHalfWidth), Bounce(p.y, v.y, kHalfHeight));
      // Exact comparison is enough because Bounce returns either its input or the negated input.
      if (bounced.x != v.x || bounced.y != v.y) {
        body->SetLinearVelocity(bounced);
      }
    }
    world.Step(kStep, 8, 3);
    contacts += counter.touching;
  }
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * (enemyCount + bulletCount));
}

void BM_Box2DBattleStep(benchmark::State& state) { RunBox2DStep(state, 300, 3000); }
BENCHMARK(BM_Box2DBattleStep)->Unit(benchmark::kMicrosecond);

void BM_Box2DStepByBullets(benchmark::State& state) { RunBox2DStep(state, 300, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Box2DStepByBullets)->RangeMultiplier(2)->Range(500, 16000)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
