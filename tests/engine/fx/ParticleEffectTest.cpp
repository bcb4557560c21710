// Particle effects: the play/stop lifecycle the pools rely on, the stop
// action, the force multipliers the train's exhaust is steered by, spaces,
// children, and randomness that stays out of the game's generator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

// Gives each test a seeded scene and a driver with frames of 1/8 s, a step that floats hold
// exactly, so ages and counts come out on whole frames. With the settings from Make, an effect
// emits one motionless particle a frame and each lives for four frames.
class ParticleEffectTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  // Declared before the driver, which is built from it; members are constructed in this order and
  // destroyed in reverse.
  Scene scene{11};
  HeadlessDriver driver{scene, kFrame};

  // Built as a prefab is, so the settings are in place before it comes alive.
  ParticleEffect& Make(SceneObject* parent = nullptr) {
    // Holds the hooks back until the function returns. Without the scope the effect would be
    // enabled inside AddComponent, before playOnEnable is set to false, and would start by itself.
    Scene::BuildScope build(scene);
    auto& effect = scene.CreateObject("fx", parent).AddComponent<ParticleEffect>();
    effect.main.playOnEnable = false;
    effect.main.startLifetime = ParticleRange::Constant(0.5f);
    effect.main.startSpeed = ParticleRange::Constant(0.0f);
    effect.emission.rateOverTime = 8.0f;
    return effect;
  }
};

TEST_F(ParticleEffectTest, SinglePlayEmitsForItsDurationThenDiesOut) {
  ParticleEffect& effect = Make();
  effect.main.duration = 1.0f;
  EXPECT_FALSE(effect.IsPlaying());
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());

  // One particle a frame at 8 per second and 1/8 s frames; each lives 4 frames;
  // the emission ends with the 8th frame.
  std::vector<std::size_t> counts;
  std::vector<bool> emitting;
  for (int frame = 0; frame < 14; ++frame) {
    driver.Step(1);
    counts.push_back(effect.ParticleCount());
    emitting.push_back(effect.IsEmitting());
    if (frame == 7) {
      EXPECT_TRUE(effect.IsPlaying());  // the last particles are still alive
    }
  }
  // A particle counts in the frame that emits it and the three after. The count climbs to 4, holds
  // while one dies for each one born, and falls once the emission has ended with the 8th frame.
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0}));
  EXPECT_EQ(emitting, (std::vector<bool>{true, true, true, true, true, true, true, false, false, false, false, false,
                                         false, false}));
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, LoopingPlaysUntilStoppedAndStopLetsParticlesDie) {
  ParticleEffect& effect = Make();
  effect.main.loop = true;
  effect.main.duration = 0.25f;
  effect.Play();
  driver.StepSeconds(5.0);
  EXPECT_TRUE(effect.IsEmitting());
  // The 0.25 s cycle has restarted many times by now, yet the count is still the four that one
  // particle a frame and four-frame lives give.
  EXPECT_EQ(effect.ParticleCount(), 4u);

  // By default Stop ends only the emission. The effect counts as playing until the four live
  // particles have aged out, one a frame.
  effect.Stop();
  EXPECT_TRUE(effect.IsPlaying());
  driver.Step(2);
  EXPECT_EQ(effect.ParticleCount(), 2u);
  driver.Step(2);
  EXPECT_FALSE(effect.IsPlaying());

  effect.Play();
  driver.Step(3);
  effect.Clear();  // particles gone, the emission goes on
  EXPECT_EQ(effect.ParticleCount(), 0u);
  EXPECT_TRUE(effect.IsPlaying());
  // Clearing leaves no particle to wait for, so the effect stops playing at once, without a step.
  effect.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, StartDelayHoldsTheEmission) {
  ParticleEffect& effect = Make();
  effect.main.startDelay = ParticleRange::Constant(0.5f);
  effect.Play();
  // Four frames use up exactly the 0.5 s delay, during which the effect already counts as playing.
  // The fifth frame emits the first particle.
  driver.Step(4);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.ParticleCount(), 0u);
  driver.Step(1);
  EXPECT_EQ(effect.ParticleCount(), 1u);
}

TEST_F(ParticleEffectTest, BurstsComeOncePerCycleAndRateIsExactOverTime) {
  ParticleEffect& effect = Make();
  effect.main.loop = true;
  effect.main.duration = 1.0f;
  // The particles outlive the test and the cap is far above the total, so the live count equals
  // the number emitted.
  effect.main.startLifetime = ParticleRange::Constant(100.0f);
  effect.main.maxParticles = 1000;
  effect.emission.rateOverTime = 3.0f;
  effect.emission.bursts = {{0.0f, 5}, {0.5f, 2}};
  effect.Play();
  // Ends exactly on a cycle border. The opening burst of the fifth cycle belongs to the next frame
  // and must not be in the count.
  driver.StepSeconds(4.0);
  // 4 cycles of (5 + 2) bursts, and 3 per second by rate.
  EXPECT_EQ(effect.ParticleCount(), 4u * 7u + 12u);
}

TEST_F(ParticleEffectTest, MaxParticlesCapsTheEmission) {
  ParticleEffect& effect = Make();
  effect.main.maxParticles = 10;
  effect.main.startLifetime = ParticleRange::Constant(100.0f);
  // The burst alone is over the cap, and the rate asks for more in the next frame; the count still
  // ends at 10.
  effect.emission.bursts = {{0.0f, 50}};
  effect.Play();
  driver.Step(2);
  EXPECT_EQ(effect.ParticleCount(), 10u);
}

TEST_F(ParticleEffectTest, StopActionDisableHidesThePooledCopyWhenDone) {
  ParticleEffect& effect = Make();
  effect.main.duration = 0.25f;
  effect.main.stopAction = ParticleStopAction::Disable;
  ParticleEffect& child = Make(&effect.Object());
  child.main.duration = 1.0f;
  int stopped = 0;
  // Counts finished runs. One run of the parent and its child must give a single call, and the
  // second comes only after the effect has been shown again.
  effect.onStopped = [&stopped](ParticleEffect&) { ++stopped; };

  effect.Play();  // with its child
  EXPECT_TRUE(child.IsPlaying());
  // The parent emits for 0.25 s and its particles live 0.5 s, so it is done well within this
  // second. The child emits for the whole second and still has particles afterwards.
  driver.StepSeconds(1.0);
  EXPECT_TRUE(effect.Object().ActiveSelf());  // own particles gone, the child's still alive
  // With false the question is about this effect alone. The default answer includes the children,
  // and the stop action waits until they are done too.
  EXPECT_FALSE(effect.IsPlaying(false));
  EXPECT_TRUE(effect.IsPlaying());
  driver.StepSeconds(1.0);
  EXPECT_FALSE(effect.Object().ActiveSelf());
  EXPECT_EQ(stopped, 1);

  // Handed out again: shown, played by play-on-enable, hidden again at the end.
  effect.main.playOnEnable = true;
  effect.Object().SetActive(true);
  EXPECT_TRUE(effect.IsPlaying(false));
  driver.StepSeconds(2.0);
  EXPECT_FALSE(effect.Object().ActiveSelf());
  EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleEffectTest, HidingClearsTheEffect) {
  ParticleEffect& effect = Make();
  effect.main.loop = true;
  effect.Play();
  driver.Step(3);
  // Hiding drops the particles and the playing state at once, with no step in between, so a
  // looping effect does not carry its old run over to the next use.
  effect.Object().SetActive(false);
  EXPECT_EQ(effect.ParticleCount(), 0u);
  EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, ForceMultipliersPushLiveParticles) {
  ParticleEffect& effect = Make();
  effect.main.startLifetime = ParticleRange::Constant(10.0f);
  // No rate and a burst of one, so index 0 is the same particle throughout the test.
  effect.emission.rateOverTime = 0.0f;
  effect.emission.bursts = {{0.0f, 1}};
  effect.Play();
  driver.Step(1);
  ASSERT_EQ(effect.ParticleCount(), 1u);
  driver.Step(8);
  EXPECT_EQ(effect.Particles()[0].position, Vector3{});  // no force, no speed: it stays

  effect.forceOverLifetime.xMultiplier = -2.0f;  // the exhaust drifting back while driving
  effect.forceOverLifetime.yMultiplier = 1.0f;
  driver.Step(8);
  const Vector3 p = effect.Particles()[0].position;
  // Eight steps of v += a dt, p += v dt: p = a dt^2 (1 + ... + 8) = a * 0.5625.
  EXPECT_NEAR(p.x, -2.0f * 0.5625f, 1e-4f);
  // The sum is 36 and dt squared is 1/64, hence 0.5625. Velocity changes before position in each
  // step; the other way round the sum would end at 7 and give 0.4375.
  EXPECT_NEAR(p.y, 1.0f * 0.5625f, 1e-4f);

  effect.forceOverLifetime.xMultiplier = 0.0f;  // stopped at a station: it coasts on
  effect.forceOverLifetime.yMultiplier = 0.0f;
  // Read before the step. After a second at -2, the x velocity is about -2, so one frame without
  // force moves the particle by a further -0.25.
  const Vector3 v = effect.Particles()[0].velocity;
  driver.Step(1);
  EXPECT_NEAR(effect.Particles()[0].position.x, p.x + v.x * kFrame, 1e-4f);
}

TEST_F(ParticleEffectTest, GravityPullsDownInTheWorld) {
  ParticleEffect& effect = Make();
  effect.main.startLifetime = ParticleRange::Constant(10.0f);
  effect.main.gravityModifier = 1.0f;
  effect.emission.rateOverTime = 0.0f;
  effect.emission.bursts = {{0.0f, 1}};
  effect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // local axes turned a quarter
  effect.Play();
  driver.Step(5);
  const Vector3 world = effect.GetParticle(0).position;
  // A pull along the object's own axes would show here: with the quarter turn, local down points
  // to world +x.
  EXPECT_NEAR(world.x, 0.0f, 1e-4f);
  EXPECT_LT(world.y, -0.5f);
}

TEST_F(ParticleEffectTest, LocalParticlesFollowTheObjectWorldOnesStayBehind) {
  ParticleEffect& local = Make();
  ParticleEffect& world = Make();
  world.main.simulationSpace = ParticleSimulationSpace::World;
  for (ParticleEffect* effect : {&local, &world}) {
    effect->main.startLifetime = ParticleRange::Constant(10.0f);
    effect->main.startSpeed = ParticleRange::Constant(1.0f);
    // No spread, so the particle leaves straight along the object's x axis.
    effect->shape.angle = 0.0f;
    effect->emission.rateOverTime = 0.0f;
    effect->emission.bursts = {{0.0f, 1}};
    effect->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    effect->Play();
  }
  driver.Step(1);
  local.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  world.GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  driver.Step(1);
  // The first step emits the particle and the second moves it by 1 * 0.125. The local one carries
  // that offset to the object's new place, giving (0.125, 3); the world one keeps its origin at
  // (5, 0) and gets to (5.125, 0).
  EXPECT_NEAR(local.GetParticle(0).position.x, 0.125f, 1e-5f);
  EXPECT_NEAR(local.GetParticle(0).position.y, 3.0f, 1e-5f);
  EXPECT_NEAR(world.GetParticle(0).position.x, 5.125f, 1e-5f);
  EXPECT_NEAR(world.GetParticle(0).position.y, 0.0f, 1e-5f);
}

TEST_F(ParticleEffectTest, ViewFadesAndGrowsOverTheLifetime) {
  ParticleEffect& effect = Make();
  effect.main.startLifetime = ParticleRange::Constant(1.0f);
  effect.main.startSize = ParticleRange::Constant(2.0f);
  effect.main.startColor = {1.0f, 0.5f, 0.25f, 0.8f};
  effect.sizeOverLifetime.endMultiplier = 3.0f;
  effect.colorOverLifetime.endAlpha = 0.0f;
  effect.emission.rateOverTime = 0.0f;
  effect.emission.bursts = {{0.0f, 1}};
  effect.Play();
  driver.Step(5);  // emitted on the first step, 0.5 s old now
  const ParticleView view = effect.GetParticle(0);
  EXPECT_FLOAT_EQ(view.age, 0.5f);
  // Halfway through its life a particle is halfway between multiplier 1 and the end value. Size is
  // 2 * 2 = 4 and alpha is 0.8 * 0.5 = 0.4, while the green channel keeps its start value.
  EXPECT_FLOAT_EQ(view.size, 4.0f);
  EXPECT_FLOAT_EQ(view.color.a, 0.4f);
  EXPECT_FLOAT_EQ(view.color.g, 0.5f);
}

TEST_F(ParticleEffectTest, ChildrenFollowPlayStopAndClearWhenAsked) {
  ParticleEffect& parent = Make();
  parent.main.loop = true;
  // An object without an effect sits between the two, so play, stop and clear have to reach the
  // whole subtree and not just direct children.
  SceneObject& middle = scene.CreateObject("holder", &parent.Object());
  ParticleEffect& grandchild = Make(&middle);
  grandchild.main.loop = true;

  parent.Play(false);
  EXPECT_FALSE(grandchild.IsPlaying());
  // The parent is already playing, but the call must still be passed on to the grandchild.
  parent.Play();
  EXPECT_TRUE(grandchild.IsPlaying());
  driver.Step(3);
  parent.Clear(false);
  EXPECT_EQ(parent.ParticleCount(), 0u);
  EXPECT_GT(grandchild.ParticleCount(), 0u);
  parent.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent.IsPlaying(false));
  // The parent itself has stopped; the grandchild alone keeps the default answer true.
  EXPECT_TRUE(parent.IsPlaying());
  parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent.IsPlaying());
}

// A child effect that is hidden or switched off in this copy (a variant not
// shown) does not play, so it cannot hold its parent's stop back for ever.
TEST_F(ParticleEffectTest, ChildrenThatAreOffDoNotPlayNorHoldTheParentsStop) {
  for (const bool hideObject : {true, false}) {
    SCOPED_TRACE(hideObject ? "child object hidden" : "child component disabled");
    ParticleEffect& effect = Make();
    effect.main.duration = 0.25f;
    effect.main.stopAction = ParticleStopAction::Disable;
    ParticleEffect& child = Make(&effect.Object());
    if (hideObject) {
      child.Object().SetActive(false);
    } else {
      child.SetEnabled(false);
    }
    effect.Play();
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.ParticleCount(), 0u);
    // Twice the 0.75 s that the parent's emission and last particles can take. A child that still
    // counted as playing would leave the object shown.
    driver.StepSeconds(1.5);
    EXPECT_FALSE(effect.Object().ActiveSelf());  // done, and back to its pool
  }
}

// Cosmetic randomness: reproducible from the scene's build, different per
// effect, and never drawn from the game's generator.
std::vector<Vector3> RunSparks(std::uint64_t sceneSeed, int effects, Random* sceneRandomAfter) {
  Scene scene(sceneSeed);
  HeadlessDriver driver(scene, 0.125f);
  std::vector<ParticleEffect*> all;
  for (int i = 0; i < effects; ++i) {
    // There is no Play call: the effect starts by itself when enabled. The settings below come
    // after that but before the first frame, so they apply to the particles it emits.
    auto& effect = scene.CreateObject("sparks").AddComponent<ParticleEffect>();
    effect.main.loop = true;
    // Lifetime, speed and size are ranges, so the resulting positions depend on many random draws
    // and would reveal a different sequence.
    effect.main.startLifetime = {0.5f, 2.0f};
    effect.main.startSpeed = {1.0f, 4.0f};
    effect.main.startSize = {0.1f, 0.3f};
    effect.shape.radius = 0.5f;
    effect.shape.arc = 120.0f;
    effect.emission.rateOverTime = 20.0f;
    all.push_back(&effect);
  }
  driver.StepSeconds(2.0);
  std::vector<Vector3> positions;
  for (const ParticleEffect* effect : all) {
    for (std::size_t i = 0; i < effect->ParticleCount(); ++i) {
      positions.push_back(effect->GetParticle(i).position);
    }
  }
  // The scene ends with this function, so its generator is copied out for the caller to compare.
  if (sceneRandomAfter != nullptr) {
    *sceneRandomAfter = scene.GetRandom();
  }
  return positions;
}

TEST(ParticleRandomnessTest, SameBuildGivesTheSameParticles) {
  const auto first = RunSparks(1, 3, nullptr);
  const auto second = RunSparks(99, 3, nullptr);  // the game's seed does not matter to effects
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST(ParticleRandomnessTest, EffectsDoNotDrawFromTheSceneGenerator) {
  Random after;
  RunSparks(42, 4, &after);
  Random untouched(42);
  // A single draw by an effect would shift one sequence against the other, so equal values show
  // that the scene's generator was left where its seed put it.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(after.NextU64(), untouched.NextU64());
  }
}

TEST(ParticleRandomnessTest, EachEffectHasItsOwnSequence) {
  Scene scene;
  HeadlessDriver driver(scene, 0.125f);
  auto& a = scene.CreateObject("a").AddComponent<ParticleEffect>();
  auto& b = scene.CreateObject("b").AddComponent<ParticleEffect>();
  for (ParticleEffect* effect : {&a, &b}) {
    effect->main.startSpeed = {1.0f, 5.0f};
    effect->emission.bursts = {{0.0f, 4}};
  }
  driver.Step(1);
  // Four from the burst and one from the default rate in the first frame.
  ASSERT_EQ(a.ParticleCount(), 4u + 1u);
  EXPECT_NE(a.Seed(), b.Seed());
  EXPECT_NE(a.Particles()[0].velocity, b.Particles()[0].velocity);
}

// A seed set on an effect that is already alive (added outside a prefab
// build, so it came alive at once) is the one it plays with from then on.
TEST(ParticleRandomnessTest, ASeedSetAfterTheEffectCameAliveTakesEffectOnItsNextPlay) {
  Scene scene;
  HeadlessDriver driver(scene, 0.125f);
  std::vector<ParticleEffect*> effects;
  for (const char* name : {"a", "b"}) {
    scene.CreateObject("spacer");  // different instance ids
    auto& effect = scene.CreateObject(name).AddComponent<ParticleEffect>();
    effect.main.playOnEnable = false;
    effect.main.startSpeed = {1.0f, 5.0f};
    effect.emission.rateOverTime = 0.0f;
    effect.emission.bursts = {{0.0f, 4}};
    effect.randomSeed = 1234;
    effect.Play();
    effects.push_back(&effect);
  }
  driver.Step(1);
  EXPECT_EQ(effects[0]->Seed(), 1234u);
  EXPECT_EQ(effects[1]->Seed(), 1234u);
  ASSERT_EQ(effects[0]->ParticleCount(), 4u);
  ASSERT_EQ(effects[1]->ParticleCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Speeds are drawn between 1 and 5, so equal velocities for each particle mean that both
    // effects went through the same random sequence.
    EXPECT_EQ(effects[0]->Particles()[i].velocity, effects[1]->Particles()[i].velocity);
  }
}

// A scene nothing draws (the simulator's) skips the particles' motion and
// nothing else: frame by frame the same particles live with the same ages,
// sizes and colours, the effect stops (and hides itself) at the same frame,
// and the drawing scene's particles move while the other's stay at zero.
struct EffectTrace {
  std::vector<std::vector<float>> ages;  // per frame, per particle
  std::vector<float> sizes;
  int stoppedAtFrame = -1;
  bool hasMotion = false;
};

EffectTrace TraceSparks(bool drawn) {
  Scene scene(3);
  scene.SetDrawn(drawn);
  HeadlessDriver driver(scene, 1.0f / 60.0f);
  auto& mover = scene.CreateObject("bullet");
  mover.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  ParticleEffect* effect = nullptr;
  {
    Scene::BuildScope build(scene);
    effect = &scene.CreateObject("trail", &mover).AddComponent<ParticleEffect>();
    effect->main.duration = 0.5f;
    effect->main.startLifetime = {0.1f, 0.4f};
    effect->main.startSpeed = {1.0f, 3.0f};
    effect->main.startSize = {0.1f, 0.3f};
    effect->main.simulationSpace = ParticleSimulationSpace::World;
    effect->main.stopAction = ParticleStopAction::Disable;
    effect->shape.radius = 0.25f;
    effect->shape.arc = 90.0f;
    effect->emission.rateOverTime = 45.0f;
    effect->emission.bursts = {{0.2f, 5}};
  }
  EffectTrace trace;
  int frame = 0;
  effect->onStopped = [&trace, &frame](ParticleEffect&) { trace.stoppedAtFrame = frame; };
  for (frame = 0; frame < 90; ++frame) {
    mover.GetTransform().SetLocalPosition({0.05f * static_cast<float>(frame), 1.0f, 0.0f});
    driver.Step(1);
    std::vector<float> ages;
    for (const Particle& p : effect->Particles()) {
      ages.push_back(p.age);
      trace.sizes.push_back(p.startSize);
      trace.hasMotion = trace.hasMotion || p.position != Vector3{} || p.velocity != Vector3{};
    }
    trace.ages.push_back(ages);
  }
  EXPECT_FALSE(effect->Object().ActiveSelf());  // stopped and hidden by its stop action
  return trace;
}

TEST(ParticleDrawnSceneTest, AnUndrawnSceneKeepsTheLifecycleAndSkipsOnlyTheMotion) {
  const EffectTrace drawn = TraceSparks(true);
  const EffectTrace undrawn = TraceSparks(false);
  EXPECT_EQ(drawn.ages, undrawn.ages);
  EXPECT_EQ(drawn.sizes, undrawn.sizes);
  ASSERT_GT(drawn.stoppedAtFrame, 0);
  EXPECT_EQ(drawn.stoppedAtFrame, undrawn.stoppedAtFrame);
  EXPECT_TRUE(drawn.hasMotion);
  EXPECT_FALSE(undrawn.hasMotion);
}

TEST(ParticleAllocationTest, SteadyFramesOfPooledEffectsDoNotAllocate) {
  Scene scene;
  HeadlessDriver driver(scene);
  std::vector<ParticleEffect*> effects;
  for (int i = 0; i < 64; ++i) {
    auto& effect = scene.CreateObject("hit").AddComponent<ParticleEffect>();
    effect.main.duration = 0.3f;
    effect.main.startLifetime = {0.2f, 0.6f};
    effect.main.startSpeed = {1.0f, 3.0f};
    effect.main.stopAction = ParticleStopAction::Disable;
    effect.main.gravityModifier = 0.5f;
    effect.emission.rateOverTime = 30.0f;
    effect.emission.bursts = {{0.0f, 6}};
    effect.forceOverLifetime.xMultiplier = -1.0f;
    // Alternates the spaces, so the allocation count covers both ways of simulating.
    effect.main.simulationSpace = i % 2 == 0 ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
    effects.push_back(&effect);
  }
  // A pool handing the copies out again as they hide themselves.
  auto reuse = [&effects](int frame) {
    // Takes one effect a frame in turn. A copy that is still running is passed over until its next
    // turn, 64 frames later.
    ParticleEffect* effect = effects[static_cast<std::size_t>(frame) % effects.size()];
    if (!effect->Object().ActiveSelf()) {
      // The copy was cleared when it hid itself, so each round begins without old particles.
      effect->Object().SetActive(true);
      effect->GetTransform().SetLocalPosition({static_cast<float>(frame % 7), 1.0f, 0.0f});
      effect->Play();
    }
  };
  // Warm-up: each effect gets at least nine turns, so storage can grow to its working size before
  // the counter exists.
  for (int frame = 0; frame < 600; ++frame) {
    reuse(frame);
    driver.Step(1);
  }
  testsupport::AllocationCounter counter;
  for (int frame = 0; frame < 1200; ++frame) {
    reuse(frame);
    driver.Step(1);
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine
