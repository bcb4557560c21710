// Where enemies enter: the spawn points and, per enemy kind, the range of
// points it may use. The points and rules come from the scene data with the
// enemies; until then a spawner without points answers the origin.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace game {

struct EnemySpawnPos {
  int index = 0;
  int startSpawnHour = 0;
  int endSpawnHour = 0;
};

class EnemySpawner : public Singleton<EnemySpawner> {
 public:
  // A spawn point for one enemy of kind `enemyIndex`; never the point used last.
  engine::Vector3 SpawnPos(int enemyIndex);
  engine::Vector3 SpawnPosition(int spawnIndex) const;

  std::vector<engine::Vector3> spawnPoses;
  std::vector<EnemySpawnPos> enemySpawnPoses;
  int oldSpawnPos = 0;
};

}  // namespace game
