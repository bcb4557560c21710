// Per-frame cost of skeleton timing and particle effects at battle sizes:
// hundreds of enemies walking with footstep events and attacking on an
// overlay track, and dozens of effects emitting and dying. The series show
// how a frame grows with the population.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<const engine::SkeletonData> EnemyData() {
  std::vector<engine::AnimationData> animations(3);
  animations[0].name = "Move";
  animations[0].duration = 0.6f;
  animations[0].events = {{"SoundFoot1", 0.15f}, {"SoundFoot2", 0.45f}};
  animations[1].name = "Attack";
  animations[1].duration = 0.5f;
  animations[1].events = {{"Attack", 0.25f}};
  animations[2].name = "Idle";
  animations[2].duration = 1.0f;
  return std::make_shared<const engine::SkeletonData>("SpiderCreep1", std::move(animations));
}

// The state alone: walking loops with events, an attack queued back to the walk now and then.
void BM_AnimationStateUpdate(benchmark::State& state) {
  const auto data = EnemyData();
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<engine::AnimationState>> skeletons;
  int events = 0;
  for (std::size_t i = 0; i < count; ++i) {
    auto skeleton = std::make_unique<engine::AnimationState>(data);
    skeleton->AddEventListener([&events](engine::TrackEntry&, const engine::EventData&) { ++events; });
    skeleton->SetAnimation(0, "Move", true);
    skeleton->Update(static_cast<float>(i) * 0.013f);
    skeletons.push_back(std::move(skeleton));
  }
  std::size_t frame = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      if ((frame + i) % 90 == 0) {
        skeletons[i]->SetAnimation(0, "Attack", false);
        skeletons[i]->AddAnimation(0, "Move", true);
      }
      skeletons[i]->Update(kFrame);
    }
    ++frame;
  }
  benchmark::DoNotOptimize(events);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AnimationStateUpdate)->Arg(100)->Arg(400)->Arg(1600);

// The same population as scene components, stepped by the scene's frame.
void BM_SkeletonSceneFrame(benchmark::State& state) {
  engine::Scene scene;
  engine::HeadlessDriver driver(scene, kFrame);
  const auto data = EnemyData();
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto& skeleton = scene.CreateObject("enemy").AddComponent<engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(data);
    skeleton.Initialize();
    skeleton.SetAnimation(0, "Move", true);
    skeleton.SetAnimation(1, "Attack", true)->SetTimeScale(0.5f);
  }
  driver.Step(10);
  for (auto _ : state) {
    driver.Step(1);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SkeletonSceneFrame)->Arg(100)->Arg(400)->Arg(1600);

// Looping effects at a steady particle count (rate x lifetime each), stepped by the scene.
void BM_ParticleEffectsFrame(benchmark::State& state) {
  engine::Scene scene;
  engine::HeadlessDriver driver(scene, kFrame);
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto& effect = scene.CreateObject("smoke").AddComponent<engine::ParticleEffect>();
    effect.main.loop = true;
    effect.main.startLifetime = {0.5f, 1.5f};
    effect.main.startSpeed = {0.5f, 2.0f};
    effect.main.gravityModifier = 0.2f;
    effect.main.simulationSpace =
        i % 2 == 0 ? engine::ParticleSimulationSpace::World : engine::ParticleSimulationSpace::Local;
    effect.shape.arc = 60.0f;
    effect.emission.rateOverTime = 40.0f;
    effect.forceOverLifetime.xMultiplier = -1.5f;
  }
  driver.Step(120);
  for (auto _ : state) {
    driver.Step(1);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParticleEffectsFrame)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
