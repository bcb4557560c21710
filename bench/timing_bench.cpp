// Per-frame cost of many running routines and tweens: the two timing
// mechanisms every enemy, bullet and seed of a busy fight leans on.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

// Each instance keeps one endless routine alive, so the number of running routines equals the
// number of objects for the whole measurement.
class Ticker : public engine::Component {
 protected:
  void OnEnable() override { StartRoutine(Tick()); }

 private:
  engine::Routine Tick() {
    for (;;) {
      // At 1/60 s a frame this wait spans about six frames and NextFrame adds another, so a
      // routine spends most frames waiting. Both kinds of wait are exercised.
      co_await engine::WaitSeconds{0.1};
      co_await engine::NextFrame{};
    }
  }
};

void BM_RoutinesPerFrame(benchmark::State& state) {
  engine::Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    scene.CreateObject("ticker").AddComponent<Ticker>();
  }
  scene.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    scene.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutinesPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweensPerFrame(benchmark::State& state) {
  engine::Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& object = scene.CreateObject("mover");
    // Endless back-and-forth loops keep the tween count constant; a tween that finished after its
    // one second would leave later iterations measuring an emptier scene.
    scene.Tweens()
        .MoveX(object.GetTransform(), 10.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId("Move")
        .SetTarget(&object);
  }
  scene.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    scene.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweenCreateAndFinish(benchmark::State& state) {
  engine::Scene scene;
  auto& object = scene.CreateObject("mover");
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      // The duration of 0.01 s is shorter than the 1/60 s frame that follows, so one frame is
      // enough to carry each tween past its end.
      scene.Tweens().MoveX(object.GetTransform(), 1.0f, 0.01f).SetTarget(&object);
    }
    scene.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenCreateAndFinish);

}  // namespace
