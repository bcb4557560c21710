// Heap allocations in the frames of whole levels played by the simulator.
//
// A level is played twice on a throwaway store: once for its first
// kWarmUpSeconds only (the scene is built, the level set up and started, the
// pools and first-frame hooks fill, then it is torn down) and once to its
// end. The difference is what the steady frames after the warm-up allocated,
// counted by the test support's allocation counter (operator new replaced in
// this program). Reported per level: "frame_allocs" in the steady
// frames, "frames", and "allocs_per_frame". The simulator's own bookkeeping (the
// abilities the bot took, as strings) is a handful of them.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Sim.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/core/GameData.h"
#include "BenchShippedData.h"
#include "support/AllocationCounter.h"

namespace {

const game::GameData& Shipped() { return benchsupport::ShippedData("alloc_bench"); }

// The first frames fill pools and caches; after them, frames should not allocate.
constexpr double kWarmUpSeconds = 2.0;

struct Counted {
  std::size_t allocations = 0;
  std::int64_t frames = 0;
};

Counted Play(int level, app::SimBotKind bot, double timeLimit) {
  engine::MemoryStore store;
  app::SimSettings settings;
  settings.bot = bot;
  settings.seed = 7;
  settings.levelTimeLimitSeconds = timeLimit;
  app::Sim sim(Shipped(), store, settings);
  testsupport::AllocationCounter counter;
  const app::SimLevelResult result = sim.PlayLevel(level);
  return {counter.Count(), result.frames};
}

void LevelAllocations(benchmark::State& state, app::SimBotKind bot) {
  engine::Log::SetLevel("error");
  const game::ShippedEnemyKinds kinds;
  const int level = static_cast<int>(state.range(0));
  Counted built;
  Counted played;
  for (auto _ : state) {
    built = Play(level, bot, kWarmUpSeconds);
    played = Play(level, bot, app::kLevelTimeLimitSeconds);
  }
  const double inFrames = static_cast<double>(played.allocations) - static_cast<double>(built.allocations);
  state.counters["frame_allocs"] = inFrames;
  const double steadyFrames = static_cast<double>(played.frames - built.frames);
  state.counters["frames"] = steadyFrames;
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? inFrames / steadyFrames : 0.0;
}

void BM_LevelAllocationsSmart(benchmark::State& state) { LevelAllocations(state, app::SimBotKind::Smart); }
void BM_LevelAllocationsIdle(benchmark::State& state) { LevelAllocations(state, app::SimBotKind::Idle); }

BENCHMARK(BM_LevelAllocationsSmart)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelAllocationsIdle)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
