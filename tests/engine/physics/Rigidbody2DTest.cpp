// Bodies: the integrator's known discrete result, impulses and forces against
// mass, and what kinematic, static and dragged bodies do.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physicstest::AddCircle;
using physicstest::MakeObject;
using physicstest::TriggerRecorder;

constexpr float kStep = 0.02f;

TEST(Rigidbody2DTest, AThrownBodyFollowsTheSemiImplicitEulerArc) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  SceneObject& grenade = MakeObject(scene, "grenade", {1.0f, 2.0f});
  auto& body = grenade.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.5f);
  const Vector2 v0{4.0f, 6.0f};
  body.SetVelocity(v0);
  const double g = -9.81 * 0.5;
  const double dt = kStep;
  for (int n = 1; n <= 100; ++n) {
    driver.Step(1);
    ASSERT_EQ(PhysicsWorld::For(scene).StepCount(), n);
    // Velocity first, then position with the new velocity: after n steps
    //   x = x0 + vx * n dt,   y = y0 + vy * n dt + g dt^2 n (n + 1) / 2.
    // Float rounding over 100 additions of ~0.1 stays well under 1e-4.
    const double x = 1.0 + v0.x * n * dt;
    const double y = 2.0 + v0.y * n * dt + g * dt * dt * n * (n + 1) / 2.0;
    const Vector3 p = grenade.GetTransform().Position();
    ASSERT_NEAR(p.x, x, 1e-4) << "step " << n;
    ASSERT_NEAR(p.y, y, 1e-4) << "step " << n;
    // Against the exact parabola the scheme is ahead by g dt t / 2 (it would be
    // behind by the same amount with explicit Euler).
    const double t = n * dt;
    const double exact = 2.0 + v0.y * t + 0.5 * g * t * t;
    ASSERT_NEAR(p.y - exact, 0.5 * g * dt * t, 1e-4) << "step " << n;
  }
  EXPECT_NEAR(body.Velocity().y, v0.y + g * 100 * dt, 1e-4);
}

TEST(Rigidbody2DTest, ABallisticLaunchReachesItsTargetWithinTheIntegratorsError) {
  // The crew's rocket launch: speed for angle theta to pass through a target
  // d away horizontally and h up, under gravity g.
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  const Vector2 from{-6.0f, -1.0f};
  const Vector2 to{2.0f, 0.5f};
  const float theta = 50.0f * kDegToRad;
  const float g = PhysicsWorld::For(scene).Gravity().y;
  const float d = std::fabs(from.x - to.x);
  const float c = std::cos(theta);
  const float s2 = g * d * d / (2.0f * c * c * ((to.y - from.y) - d * std::tan(theta)));
  ASSERT_GT(s2, 0.0f);
  const float speed = std::sqrt(s2);

  SceneObject& rocket = MakeObject(scene, "rocket", from);
  auto& body = rocket.AddComponent<Rigidbody2D>();
  body.SetMass(0.4f);
  AddCircle(rocket, 0.1f);
  body.AddForce(Vector2{speed * c, speed * std::sin(theta)} * body.Mass(), ForceMode2D::Impulse);
  EXPECT_NEAR(body.Velocity().Magnitude(), speed, 1e-4f) << "an impulse of v * mass gives velocity v";

  SceneObject& enemy = MakeObject(scene, "enemy", to);
  enemy.SetTag("Enemy");
  // The flight takes about 1.3 s, after which the discrete path runs about
  // 0.13 below the exact one (g dt t / 2), and the rocket moves about 0.2 per
  // step; a reach of 0.4 (0.3 target, 0.1 rocket) covers both.
  AddCircle(enemy, 0.3f);
  auto& ear = enemy.AddComponent<TriggerRecorder>();
  driver.StepSeconds(2.0);
  EXPECT_EQ(ear.enters, 1);
  EXPECT_EQ(ear.exits, 1);
}

TEST(Rigidbody2DTest, ImpulsesAndForcesScaleWithMass) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  SceneObject& o = MakeObject(scene, "o", {0.0f, 0.0f});
  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);
  body.SetMass(2.0f);
  body.AddForce({4.0f, -6.0f}, ForceMode2D::Impulse);
  EXPECT_EQ(body.Velocity(), (Vector2{2.0f, -3.0f})) << "impulse acts at once";

  body.SetVelocity({});
  body.AddForce({10.0f, 0.0f});  // continuous: 5 units/s^2 over the next step only
  driver.Step(1);
  EXPECT_NEAR(body.Velocity().x, 5.0f * kStep, 1e-6f);
  EXPECT_NEAR(o.GetTransform().Position().x, 5.0f * kStep * kStep, 1e-7f);
  EXPECT_EQ(body.PendingForce(), (Vector2{})) << "a force lasts one step";
  driver.Step(1);
  EXPECT_NEAR(body.Velocity().x, 5.0f * kStep, 1e-6f);
}

TEST(Rigidbody2DTest, KinematicBodiesIgnoreGravityAndForcesStaticOnesNeverMove) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  SceneObject& k = MakeObject(scene, "kinematic", {0.0f, 0.0f});
  auto& kb = k.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  kb.SetVelocity({1.0f, 0.0f});
  kb.AddForce({100.0f, 100.0f}, ForceMode2D::Impulse);
  kb.AddForce({100.0f, 100.0f});
  SceneObject& s = MakeObject(scene, "static", {3.0f, 3.0f});
  auto& sb = s.AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
  sb.SetVelocity({1.0f, 1.0f});
  sb.AddForce({1.0f, 1.0f}, ForceMode2D::Impulse);
  driver.Step(50);
  EXPECT_NEAR(k.GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(k.GetTransform().Position().y, 0.0f);
  EXPECT_EQ(s.GetTransform().Position(), (Vector3{3.0f, 3.0f, 0.0f}));
  EXPECT_EQ(sb.Velocity(), (Vector2{}));

  kb.SetBodyType(RigidbodyType2D::Static);
  EXPECT_EQ(kb.Velocity(), (Vector2{})) << "turning a body static stops it";
}

TEST(Rigidbody2DTest, DragAndAngularVelocity) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  SceneObject& o = MakeObject(scene, "o", {0.0f, 0.0f});
  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);
  body.SetVelocity({10.0f, 0.0f});
  body.SetDrag(5.0f);
  body.SetAngularVelocity(90.0f);
  driver.Step(10);
  // Each step keeps 1 / (1 + dt * drag) = 1 / 1.1 of the velocity.
  EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(1.0f / 1.1f, 10.0f), 1e-4f);
  EXPECT_NEAR(o.GetTransform().EulerAngles().z, 18.0f, 1e-3f);
}

TEST(Rigidbody2DTest, ABodyUnderAParentMovesInWorldSpaceAndKeepsItsDepth) {
  Scene scene;
  HeadlessDriver driver(scene, kStep);
  SceneObject& holder = MakeObject(scene, "holder", {5.0f, 0.0f});
  holder.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  holder.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  SceneObject& o = MakeObject(scene, "o", {0.0f, 0.0f}, &holder);
  o.GetTransform().SetLocalPosition({0.0f, 0.0f, -3.0f});
  auto& body = o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  body.SetVelocity({1.0f, 0.0f});
  const float z = o.GetTransform().Position().z;
  driver.Step(50);
  const Vector3 p = o.GetTransform().Position();
  EXPECT_NEAR(p.x, 6.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_NEAR(p.z, z, 1e-4f);
}

TEST(Rigidbody2DTest, MassIsNeverZeroOrNegative) {
  Scene scene;
  auto& body = scene.CreateObject("o").AddComponent<Rigidbody2D>();
  body.SetMass(0.0f);
  EXPECT_GT(body.Mass(), 0.0f);
  body.AddForce({1.0f, 0.0f}, ForceMode2D::Impulse);
  EXPECT_TRUE(std::isfinite(body.Velocity().x));
}

}  // namespace
}  // namespace engine
