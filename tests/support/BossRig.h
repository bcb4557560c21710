// A level scene built from the shipped data, with one boss built from its
// shipped prefab and set up the way the level flow sets it up, so a test
// watches a real boss fight the real train: its walk, the attack it picks at
// each decision (read from its skeleton, the way the window reads it), the
// hits it lands, its death and what the flow heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/PlinketBoss.h"
#include "game/combat/PlinketMiniBoss.h"
#include "game/flow/GameManager.h"
#include "game/level/BossData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/util/ObjectPooling.h"
#include "support/ShippedGame.h"

namespace testsupport {

class BossRig {
 public:
  // The boss of the shipped boss table's number `bossIndex`, placed where
  // the flow places it and set up with the two rates.
  explicit BossRig(int bossIndex, game::ScaleRate damageRate = 1.0, game::ScaleRate hpRate = 1.0)
      : refs(game::BuildLevelScene(scene, store, ShippedGameData())) {
    driver.Step();
    const game::BossTemplate* entry = ShippedGameData().levels.bossData.Find(bossIndex);
    EXPECT_NE(entry, nullptr) << bossIndex;
    engine::SceneObject* object = entry != nullptr ? scene.Instantiate(entry->prefab) : nullptr;
    boss = object != nullptr ? object->GetComponent<game::BaseBoss>() : nullptr;
    EXPECT_NE(boss, nullptr) << "boss " << bossIndex;
    if (boss != nullptr) {
      boss->GetTransform().SetPosition(boss->spawnPos);
      boss->SetStats(*entry);
      refs.levelManager->currentBoss = boss;
      refs.levelManager->isHasBossInTurn = true;
      boss->SetUpBaseData(damageRate, hpRate);
    }
  }

  game::TrainController& Train() { return *refs.train; }
  game::LevelManager& Level() { return *refs.levelManager; }
  // Puts the train at `share` of its hit points (no hit reaction).
  void SetTrainShare(float share) {
    Train().SetCurrentHp(static_cast<int>(share * static_cast<float>(Train().BaseInfo().hp) + 0.5f));
  }

  // The strike animation now playing on the boss's attack track, or empty.
  static std::string AttackPlaying(const game::BaseBoss& b, int track) {
    if (b.skeleton == nullptr) {
      return {};
    }
    const std::string_view name = b.skeleton->CurrentAnimationName(track);
    return name.find("Attack") != std::string_view::npos ? std::string(name) : std::string();
  }

  // Steps until the boss has begun `count` attacks (or `seconds` passed) and
  // returns the attacks' animation names in order. `track` is where the
  // class plays its strikes (0 for Gorvak and the Vorrloks, 1 for Plinket).
  std::vector<std::string> WatchAttacks(const game::BaseBoss& b, int count, int track, double seconds = 60.0) {
    std::vector<std::string> seen;
    std::string last;
    driver.StepUntil(
        [&] {
          const std::string now = AttackPlaying(b, track);
          if (!now.empty() && now != last) {
            seen.push_back(now);
          }
          last = now;
          return static_cast<int>(seen.size()) >= count;
        },
        seconds);
    return seen;
  }

  int SeedsOut() const { return refs.expsPooling != nullptr ? ActiveSeeds() : 0; }
  int ActiveSeeds() const {
    int active = 0;
    for (const auto& [index, sub] : refs.expsPooling->poolingDicts) {
      active += sub->ActiveCount();
    }
    return active;
  }
  bool EggDropped() const { return refs.gameManager->isHasEgg; }

  engine::MemoryStore store;
  engine::Scene scene{5};
  engine::HeadlessDriver driver{scene};
  ShippedEnemyKinds kinds;
  game::LevelScene refs;
  game::BaseBoss* boss = nullptr;
};

}  // namespace testsupport
