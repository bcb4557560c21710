#include "game/level/EnemySpawner.h"

#include "engine/core/Scene.h"

namespace game {

engine::Vector3 EnemySpawner::SpawnPos(int enemyIndex) {
  if (enemyIndex < 0 || enemyIndex >= static_cast<int>(enemySpawnPoses.size()) || spawnPoses.empty()) {
    oldSpawnPos = 0;
    return SpawnPosition(0);
  }
  const EnemySpawnPos& rule = enemySpawnPoses[static_cast<std::size_t>(enemyIndex)];
  engine::Random& random = GetScene().GetRandom();
  int hour = random.Range(rule.startSpawnHour, rule.endSpawnHour + 1);
  // A rule of one point cannot avoid the point used last; it keeps its point.
  if (rule.endSpawnHour > rule.startSpawnHour) {
    while (hour == oldSpawnPos) {
      hour = random.Range(rule.startSpawnHour, rule.endSpawnHour + 1);
    }
  }
  oldSpawnPos = hour;
  return SpawnPosition(hour);
}

engine::Vector3 EnemySpawner::SpawnPosition(int spawnIndex) const {
  if (spawnIndex < 0 || spawnIndex >= static_cast<int>(spawnPoses.size())) {
    return {};
  }
  return spawnPoses[static_cast<std::size_t>(spawnIndex)];
}

}  // namespace game
