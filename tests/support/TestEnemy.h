// A small enemy kind for tests: stands where it spawned and counts what the
// base asks of it. TestEnemyKinds registers it for some kind numbers for the
// life of a test, so the real enemy pool builds templates of it from the
// scene data, and puts back whatever was registered before.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyTemplates.h"

namespace testsupport {

class TestEnemy : public game::BaseEnemy {
 public:
  void StartMove(int spawnIndex, game::ScaleRate damageRate, game::ScaleRate hpRate) override {
    game::BaseEnemy::StartMove(spawnIndex, damageRate, hpRate);
    ++startMoves;
  }
  void MoveUpdate() override { ++moveUpdates; }
  void PlaySoundHit() override { ++hitSounds; }
  void PlaySoundDeath() override { ++deathSounds; }
  void TriggerEnter(engine::Collider2D& /*collider*/) override { ++triggerEnters; }
  void TriggerExit(engine::Collider2D& /*collider*/) override { ++triggerExits; }

  using game::BaseEnemy::AddAnim;
  using game::BaseEnemy::SetAnim;

  int startMoves = 0;
  int moveUpdates = 0;
  int hitSounds = 0;
  int deathSounds = 0;
  int triggerEnters = 0;
  int triggerExits = 0;
};

inline game::EnemyKind TestEnemyKind() {
  game::EnemyKind kind;
  kind.addKind = [](engine::SceneObject& root) -> game::BaseEnemy& { return root.AddComponent<TestEnemy>(); };
  return kind;
}

class TestEnemyKinds {
 public:
  explicit TestEnemyKinds(std::initializer_list<int> kinds = {1, 2, 3, 5}) {
    for (int kind : kinds) {
      scoped_.emplace_back(kind, TestEnemyKind());
    }
  }

 private:
  std::vector<game::EnemyTemplates::Scoped> scoped_;
};

}  // namespace testsupport
