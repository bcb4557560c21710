// The level scene the game builds (shipped scene values and skeletons), with
// the four enemy kinds registered, a train of many hit points, and pools
// that keep what the enemies show: projectiles (an enemy bullet of no speed, which stands
// where it was put) and melee hit effects. Enemies are spawned by hand
// through the real enemy pool; the level flow is not started.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/MemoryStore.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/EnemyKinds.h"
#include "game/combat/EnemyPooling.h"
#include "game/combat/EnemyTemplates.h"
#include "game/core/GameEventBus.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/TrainController.h"
#include "game/train/TrainInfo.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"
#include "support/ShippedScene.h"

namespace testsupport {

struct EnemyKindsRig {
  static constexpr int kTrainHp = 1000000;

  // `tweak` edits the shipped scene values first; `withPools`: projectile and hit-effect pools.
  explicit EnemyKindsRig(const std::function<void(game::SceneData&)>& tweak = {}, bool withPools = true,
                         std::uint64_t seed = 5)
      : scene(seed) {
    data = ShippedScene();
    if (tweak) {
      tweak(data);
    }
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data, nullptr, &ShippedSkeletons());
    if (withPools) {
      BuildPools();
    }
    driver.Step();
    game::TrainInfo info;
    info.hp = kTrainHp;
    refs.train->InitInfo(info, false);
    game::GameEventBus::Instance().RegisterListener(nullptr, game::EventID::EnemyDeath,
                                                    [this](const void*) { ++deaths; });
  }

  void BuildPools() {
    scene.Prefabs().Register("TestEnemyBullet", [](engine::SceneObject& root) { root.AddComponent<game::EnemyBullet>(); });
    scene.Prefabs().Register("TestMeleeFx", [](engine::SceneObject& root) {
      root.AddComponent<engine::ParticleEffect>().main.duration = 0.5f;
    });
    const engine::Prefab* bullet = scene.Prefabs().Find("TestEnemyBullet");
    const engine::Prefab* fx = scene.Prefabs().Find("TestMeleeFx");
    bullets = &scene.CreateObject("EnemyBullets").AddComponent<game::EnemyBulletActivePooling>();
    bullets->miniTemplates = {bullet, bullet};
    meleeFx = &scene.CreateObject("MeleeFx").AddComponent<game::MultiEffectFxPooling>();
    meleeFx->miniTemplates = {fx, fx};
    game::ObjectPooling::Instance().enemyBulletFxPooling = bullets;
    game::ObjectPooling::Instance().enemyMeleeAttackFxPooling = meleeFx;
  }

  // One enemy of `kind` at spawn point `spawnIndex`, as the turn releases it.
  template <typename Kind = game::BaseEnemy>
  Kind& Spawn(int kind, int spawnIndex, float damageRate = 1.0f, float hpRate = 1.0f) {
    const engine::Vector3 at = game::EnemySpawner::Instance().SpawnPosition(spawnIndex);
    refs.enemyPooling->Show(game::Enemy(kind, 1, damageRate, hpRate), at, spawnIndex);
    auto* spawned = dynamic_cast<Kind*>(refs.enemyPooling->enemies.back());
    EXPECT_NE(spawned, nullptr);
    return *spawned;
  }

  // The train's body colliders off: the walking bomb then walks all the way to its target.
  void DisableTrainColliders() {
    for (const auto& component : refs.train->Object().Components()) {
      if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get())) {
        collider->SetEnabled(false);
      }
    }
  }
  // A body collider on the train when the scene built none.
  void EnsureTrainCollider() {
    if (refs.train->Object().GetComponent<engine::Collider2D>() == nullptr) {
      refs.train->Object().AddComponent<engine::BoxCollider2D>(engine::Vector2{4.0f, 2.0f});
    }
  }

  int TrainHp() const { return refs.train->CurrentHp(); }
  int Plays(game::SingleSoundFx id) const { return refs.soundManager->PlayCount(id); }
  engine::Vector3 TrainPos() const { return refs.train->GetTransform().Position(); }
  engine::Transform& AttackPoint() const { return *refs.train->attackPoint; }

  // The projectiles and effects shown so far (active copies), in creation order.
  std::vector<game::BaseBullet*> LiveBullets() {
    std::vector<game::BaseBullet*> out;
    bullets->ForEachCopy([&](game::BaseBullet& b) {
      if (b.Object().ActiveInScene()) out.push_back(&b);
    });
    return out;
  }
  std::vector<engine::ParticleEffect*> LiveMeleeFx() {
    std::vector<engine::ParticleEffect*> out;
    meleeFx->ForEachCopy([&](engine::ParticleEffect& e) {
      if (e.Object().ActiveInScene()) out.push_back(&e);
    });
    return out;
  }

  // The four kind classes in the process-wide registry for the life of the rig.
  ShippedEnemyKinds kinds;
  game::SceneData data;
  game::LevelData table = OneTurnLevel();
  engine::MemoryStore store;
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
  game::EnemyBulletActivePooling* bullets = nullptr;
  game::MultiEffectFxPooling* meleeFx = nullptr;
  int deaths = 0;
};

inline game::EnemyKindSceneValues& KindValues(game::SceneData& data, game::EnemyName kind) {
  for (game::EnemyTemplateSceneData& t : data.enemies) {
    if (t.kind == static_cast<int>(kind)) {
      return t.kindValues;
    }
  }
  ADD_FAILURE() << "no template of kind " << static_cast<int>(kind);
  return data.enemies.front().kindValues;
}

inline game::EnemyTemplateSceneData& Template(game::SceneData& data, game::EnemyName kind) {
  for (game::EnemyTemplateSceneData& t : data.enemies) {
    if (t.kind == static_cast<int>(kind)) {
      return t;
    }
  }
  ADD_FAILURE() << "no template of kind " << static_cast<int>(kind);
  return data.enemies.front();
}

}  // namespace testsupport
