// The simulator's speed: one whole level played by each bot on the shipped
// data, scene build included, on a throwaway store. Reported per level and
// as game seconds simulated per wall second ("sim_s_per_s"). From a new save
// (BM_SimLevel*: the starting gun, a light fight) and from the save a player
// arriving at the level has (BM_SimArrival*: the smart bot's campaign of
// seed 1, played once before timing), where the late guns' dense volleys,
// each bullet with its trail, make the heaviest frames of the game.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ArrivalSave.h"
#include "app/Sim.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/flow/GameData.h"
#include "BenchShippedData.h"

namespace {

const game::GameData& Shipped() { return benchsupport::ShippedData("sim_bench"); }

void PlayOneLevel(benchmark::State& state, app::SimBotKind bot) {
  engine::Log::SetLevel("error");
  const game::ShippedEnemyKinds kinds;  // the game's four enemy kinds, as a run of the game has them
  const int levelNumber = static_cast<int>(state.range(0));
  double simulated = 0.0;
  for (auto _ : state) {
    engine::MemoryStore store;
    app::SimSettings settings;
    settings.bot = bot;
    settings.seed = 7;
    app::Sim sim(Shipped(), store, settings);
    const app::SimLevelResult level = sim.PlayLevel(levelNumber);
    simulated += static_cast<double>(level.simMilliseconds) / 1000.0;
    benchmark::DoNotOptimize(level.frames);
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

// The arrival saves of campaign 1, played once for the whole program.
const app::ArrivalSaves& Arrivals() {
  static const app::ArrivalSaves saves = [] {
    engine::Log::SetLevel("error");
    const game::ShippedEnemyKinds kinds;
    return app::PlayArrivalCampaign(Shipped(), 1, 16, app::kLevelTimeLimitSeconds);
  }();
  return saves;
}

void BM_SimArrivalSmart(benchmark::State& state) {
  engine::Log::SetLevel("error");
  const int levelNumber = static_cast<int>(state.range(0));
  const engine::IntKeyMap arrival = Arrivals().For(levelNumber);
  const game::ShippedEnemyKinds kinds;
  double simulated = 0.0;
  for (auto _ : state) {
    engine::MemoryStore store;
    app::WriteArrivalSave(store, arrival);
    app::SimSettings settings;
    settings.bot = app::SimBotKind::Smart;
    settings.seed = 1;
    app::Sim sim(Shipped(), store, settings);
    const app::SimLevelResult level = sim.PlayLevel(levelNumber);
    simulated += static_cast<double>(level.simMilliseconds) / 1000.0;
    benchmark::DoNotOptimize(level.frames);
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_SimLevelSmart(benchmark::State& state) { PlayOneLevel(state, app::SimBotKind::Smart); }
void BM_SimLevelIdle(benchmark::State& state) { PlayOneLevel(state, app::SimBotKind::Idle); }

BENCHMARK(BM_SimLevelSmart)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimLevelIdle)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimArrivalSmart)->Arg(8)->Arg(9)->Arg(12)->Arg(13)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
