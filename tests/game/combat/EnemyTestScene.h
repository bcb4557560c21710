// A bare scene with the enemy objects built from small templates: kinds 1, 3
// and 5 are test enemies; kind 2 has data but no class. The seed pool, the
// ability system and the game manager are the real (stand-in) ones, so a
// death's effects can be counted.
#pragma once

#include <functional>
#include <string>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/combat/DamageTextActivePooling.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/EnemyTemplates.h"
#include "game/combat/TextMeshActivePooling.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelData.h"
#include "game/train/ExpsPooling.h"
#include "game/util/ObjectPooling.h"
#include "support/TestEnemy.h"

namespace testsupport {

// The kinds differ only in number, name and hit points, so a test can work with fixed values: at
// 20 hit points a hit of 5 is survived and one of 100 kills. The name also serves as the
// skeleton's name.
inline game::EnemyTemplateSceneData SmallTemplate(int kind, const char* name, int baseHp) {
  game::EnemyTemplateSceneData t;
  t.kind = kind;
  t.name = name;
  t.BaseDamage = 10;
  t.BaseHp = baseHp;
  t.coinReward = 5;
  t.expSeedType = game::ExpSeedType::Orange;
  t.expSeedCount = 3;
  t.speedMove = 2.0f;
  t.idleAnim = "Idle";
  t.moveAnim = "Move";
  t.attackAnim = "Attack";
  t.skeleton = name;
  t.scale = 1.0f;
  return t;
}

struct EnemyTestScene {
  // `tweak` runs after the defaults are filled in and before the objects are built, so its edits
  // reach the pools.
  explicit EnemyTestScene(const std::function<void(game::SceneData&)>& tweak = {}) {
    data.enemySpawner.spawnPoses = {{5, 5, 0}, {9, 3, 0}, {10, 0, 0}, {9, -3, 0}, {5, -5, 0}, {0, -6, 0}};
    data.enemySpawner.percentDirs = {1, 1, 1, 1, 1, 1};
    for (int k = 0; k < game::kEnemyKindCount; ++k) {
      // Each kind may use all six spawn points, indexes 0 to 5.
      data.enemySpawner.enemySpawnPoses.push_back({k, 0, 5});
    }
    data.enemies = {SmallTemplate(1, "SpiderCreep1", 20), SmallTemplate(2, "SpiderCreep2", 20),
                    SmallTemplate(3, "BatCreep", 20), SmallTemplate(5, "Marrowick", 20)};
    if (tweak) {
      tweak(data);
    }
    objects = game::BuildEnemyObjects(scene, data, nullptr);
    pool = objects.enemyPooling;
    exps = &scene.CreateObject("ExpsPooling").AddComponent<game::ExpsPooling>();
    game::ObjectPooling::Instance().expsPooling = exps;
    // The listener keeps `this`, so the scene object must stay where it was built.
    game::GameEventBus::Instance().RegisterListener(nullptr, game::EventID::EnemyDeath,
                                                    [this](const void*) { ++deaths; });
  }

  // Show puts the new enemy at the end of the list, which is why back() is the one just spawned.
  // Use only kinds 1, 3 and 5: a kind that cannot be built adds nothing to the list, and the cast
  // is not checked.
  TestEnemy& Spawn(int kind, const engine::Vector3& at = {}, float damageRate = 1.0f, float hpRate = 1.0f,
                   int spawnIndex = 0) {
    pool->Show(game::Enemy(kind, 1, damageRate, hpRate), at, spawnIndex);
    return static_cast<TestEnemy&>(*pool->enemies.back());
  }

  // Declared ahead of the scene, so the classes are registered before it is built and go away
  // after it.
  TestEnemyKinds kinds{1, 3, 5};
  game::SceneData data;
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene};
  game::EnemyObjects objects;
  game::EnemyPooling* pool = nullptr;
  game::ExpsPooling* exps = nullptr;
  int deaths = 0;
};

}  // namespace testsupport
