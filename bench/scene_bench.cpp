// Cost of one frame of the scene loop with many live components: the base
// cost every game frame pays before any game logic.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

class Spinner : public engine::Component {
 protected:
  void OnUpdate() override {
    auto& t = GetTransform();
    auto e = t.LocalEulerAngles();
    e.z += 1.0f;
    t.SetLocalEulerAngles(e);
  }
};

void BM_SceneFrame(benchmark::State& state) {
  engine::Scene scene;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    scene.CreateObject("spinner").AddComponent<Spinner>();
  }
  scene.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    scene.Frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_WorldPositionDeepHierarchy(benchmark::State& state) {
  engine::Scene scene;
  engine::SceneObject* parent = nullptr;
  for (int i = 0; i < 6; ++i) {
    auto& o = scene.CreateObject("level", parent);
    o.GetTransform().SetLocalPosition({1.0f, 0.5f, 0.0f});
    o.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    parent = &o;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(parent->GetTransform().Position());
  }
}
BENCHMARK(BM_WorldPositionDeepHierarchy);

}  // namespace
