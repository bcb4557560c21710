// The enemies' side of a battle frame in the real level scene (shipped data,
// enemy templates with skeletons, trigger children and bars): frames with a
// crowd of live enemies, and the full turnover of one enemy (spawn, a hit
// with its floating number, death with smoke, seeds and coins) at battle
// sizes; and a crowd under fire from both crew members (the gunner's rifle
// and the driver's rockets, from the shared crew pools), topped up as they
// fall. The enemy class here only stands, so the numbers are the base's
// and the pools' cost, not a kind's movement.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/Driver.h"
#include "game/combat/Gunner.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/EnemyTemplates.h"
#include "game/flow/GameData.h"
#include "BenchShippedData.h"
#include "game/core/SavedKeyName.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"

namespace {

class StandingEnemy : public game::BaseEnemy {};

const game::GameData& Shipped() { return benchsupport::ShippedData("enemy_bench"); }

struct Battle {
  // With `withCrew` the save has both crew members: the level set-up puts them aboard.
  explicit Battle(bool withCrew = false) {
    if (withCrew) {
      store.SetInt(game::SavedKeyName::ReceiveGunnerYellow, 1);
      store.SetInt(game::SavedKeyName::ReceiveBazookaBlue, 1);
    }
    for (int kind : {1, 2, 3, 5}) {
      game::EnemyKind standing;
      standing.addKind = [](engine::SceneObject& root) -> game::BaseEnemy& {
        return root.AddComponent<StandingEnemy>();
      };
      kinds.emplace_back(kind, standing);
    }
    refs = game::BuildLevelScene(scene, store, Shipped());
    if (withCrew) {
      refs.levelManager->SetupNewLevel();
    }
    driver.Step(40);  // the text pools fill half a second in (and the crew are loaded)
  }

  // One enemy of a kind at a spawn point of its rule, as a turn releases it.
  game::BaseEnemy* Spawn(int kind) {
    game::EnemySpawner& spawner = game::EnemySpawner::Instance();
    const engine::Vector3 point = spawner.SpawnPos(kind);
    refs.enemyPooling->Show(game::Enemy(kind, 1, 1.0f, 1.0f), point, spawner.oldSpawnPos);
    return refs.enemyPooling->enemies.back();
  }

  std::vector<game::EnemyTemplates::Scoped> kinds;
  engine::MemoryStore store;
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

constexpr int kKinds[] = {1, 2, 3, 5};

void BM_FrameWithLiveEnemies(benchmark::State& state) {
  Battle battle;
  for (int i = 0; i < state.range(0); ++i) {
    battle.Spawn(kKinds[i % 4]);
  }
  battle.driver.Step(10);
  for (auto _ : state) {
    battle.driver.Step();
  }
  state.counters["enemies"] = static_cast<double>(battle.refs.enemyPooling->enemies.size());
}
BENCHMARK(BM_FrameWithLiveEnemies)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Each frame one enemy comes, takes a hit and dies, among `range` others alive.
void BM_SpawnHitDeathPerFrame(benchmark::State& state) {
  Battle battle;
  for (int i = 0; i < state.range(0); ++i) {
    battle.Spawn(kKinds[i % 4]);
  }
  int n = 0;
  for (auto _ : state) {
    game::BaseEnemy* enemy = battle.Spawn(kKinds[n++ % 4]);
    enemy->TakeDamage(1, false);
    enemy->TakeDamage(enemy->currentHp, n % 5 == 0);
    battle.driver.Step();
  }
}
BENCHMARK(BM_SpawnHitDeathPerFrame)->Arg(0)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Both crew members fire at a crowd of `range` enemies, kept at that size as they fall.
void BM_FrameWithCrewFiring(benchmark::State& state) {
  Battle battle(true);
  game::LevelManager& level = *battle.refs.levelManager;
  if (level.gunner == nullptr || level.driver == nullptr) {
    state.SkipWithError("the crew did not board");
    return;
  }
  const auto topUp = [&] {
    int n = static_cast<int>(battle.refs.enemyPooling->enemies.size());
    for (; n < state.range(0); ++n) {
      battle.Spawn(kKinds[n % 4]);
    }
  };
  topUp();
  // Shots counted from the fighters' fire events, the moments their bullets leave.
  int shots = 0;
  for (game::ImpostorAIBase* fighter : {static_cast<game::ImpostorAIBase*>(level.gunner),
                                        static_cast<game::ImpostorAIBase*>(level.driver)}) {
    fighter->skeleton->State().AddEventListener([&shots](engine::TrackEntry&, const engine::EventData& event) {
      shots += event.name == "Fire" ? 1 : 0;
    });
  }
  level.gunner->StartShoot();
  level.driver->StartShoot();
  battle.driver.Step(120);  // two seconds in: the bullet and effect pools have their copies
  shots = 0;
  for (auto _ : state) {
    topUp();
    battle.driver.Step();
  }
  state.counters["enemies"] = static_cast<double>(state.range(0));
  state.counters["crewShots"] = static_cast<double>(shots);
}
BENCHMARK(BM_FrameWithCrewFiring)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
