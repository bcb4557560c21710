// The ordinary enemies' nested pool and the registry of the enemies alive.
//
// One sub-pool (EnemyMiniActivePooling) per enemy template index, built on
// first use. Show takes a copy of the group's kind at a spawn point, starts
// it with the group's rates and appends it to `enemies`, the live enemies in
// spawn order; deaths remove themselves. The level flow empties the list when
// a turn starts spawning (ClearAllEnemy); copies hidden by ReturnAllToPool
// stay listed until then. Once per frame the pool sets the draw order of
// every active copy.
//
// A kind with no template (a level asking for an enemy the scene was not
// built with) cannot appear, yet the turn counts it: such a group member is
// logged once per kind and counted as released and already dead (one
// EnemyDeath is posted at once), so a level can never wait for it.
//
// Targets: FindOneEnemyPossible* walk the sub-pools in index order and each
// one's copies in creation order; FindClosestEnemy is a random pick among
// the live enemies other than the previous target (no distance involved).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyMiniActivePooling.h"
#include "game/core/Singleton.h"
#include "game/level/LevelData.h"
#include "game/util/GenericNestedPooling.h"

namespace engine {
class Transform;
}

namespace game {

class EnemyPooling : public GenericNestedPooling<BaseEnemy, EnemyMiniActivePooling> {
 public:
  // Room for this many live enemies before the list first grows.
  static constexpr std::size_t kReservedEnemies = 128;

  static EnemyPooling* Instance() { return SelfInstance<EnemyPooling>::Get(); }

  std::vector<BaseEnemy*> enemies;

  void Show(const Enemy& enemy, const engine::Vector3& pos, int spawnIndex);
  void EnemyDeath(BaseEnemy* baseEnemy);
  // Builds hidden copies of every kind the level sends, as many as the most
  // of that kind one of its turns holds (a turn's enemies are all down
  // before the next turn spawns), so spawning never builds one mid-frame.
  void PreCreateFor(const Level& level);
  // Forgets the listed enemies without hiding any.
  void ClearAllEnemy() { enemies.clear(); }

  BaseEnemy* FindOneEnemyPossible() const;
  engine::Transform* FindOneEnemyPossibleTransform() const;
  // The same walk, skipping SpiderCreep1 (the driver's rockets cannot reach it).
  engine::Transform* FindOneEnemyRangedPossible() const;
  // A random live enemy whose transform is not oldEnemy; null with fewer than
  // two listed, or when every listed one is oldEnemy. position is not used.
  engine::Transform* FindClosestEnemy(const engine::Vector3& position, const engine::Transform* oldEnemy) const;

  // Group members of kinds without a template, counted as dead at once.
  int missingTemplateReleases = 0;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  template <typename Accept>
  BaseEnemy* FirstActive(const Accept& accept) const;

  std::vector<int> warnedMissingKinds_;
};

}  // namespace game
