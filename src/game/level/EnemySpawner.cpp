/*
 * Picks the point where each enemy appears. The points are the objects beneath the spawner,
 * gathered into one list whose positions serve as the indices for the spawn rules, percentDirs and
 * oldSpawnPos. SpawnPos draws within the enemy kind's rule and remembers the result, so
 * consecutive spawns avoid the same point even across kinds.
 */
#include "game/level/EnemySpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/SceneData.h"

namespace game {

namespace {

// Equal draws in a row before the spawner steps to the next point instead.
constexpr int kMaxRedraws = 64;

}  // namespace

void EnemySpawner::OnCreate() {
  Singleton<EnemySpawner>::OnCreate();
  // The base call can leave this object marked for destruction, in which case it must not gather
  // points or start a routine.
  if (Object().IsDestroyPending()) {
    return;
  }
  CollectPoints();
  StartRoutine(FlattenPointsNextFrame());
}

void EnemySpawner::SetUp(const EnemySpawnerSceneData& data) {
  for (std::size_t i = 0; i < data.spawnPoses.size(); ++i) {
    engine::SceneObject& point = GetScene().CreateObject("SpawnPos" + std::to_string(i), &Object());
    point.GetTransform().SetPosition(data.spawnPoses[i]);
  }
  percentDirs = data.percentDirs;
  enemySpawnPoses.clear();
  for (const SpawnRuleSceneData& rule : data.enemySpawnPoses) {
    enemySpawnPoses.push_back({rule.index, rule.startSpawnHour, rule.endSpawnHour});
  }
  // The new children join the list only through this call, which starts from an empty list so no
  // point is listed twice.
  CollectPoints();
}

// Depth first, each parent before its own children; this order decides the point indices.
void EnemySpawner::CollectBeneath(engine::SceneObject& object, std::vector<engine::Transform*>& out) {
  for (engine::SceneObject* child : object.Children()) {
    out.push_back(&child->GetTransform());
    CollectBeneath(*child, out);
  }
}

void EnemySpawner::CollectPoints() {
  spawnPoses.clear();
  CollectBeneath(Object(), spawnPoses);
}

engine::Routine EnemySpawner::FlattenPointsNextFrame() {
  co_await engine::NextFrame{};
  // Walks the list as it stands by then, so points added by SetUp in the meantime are flattened
  // too.
  for (engine::Transform* point : spawnPoses) {
    const engine::Vector3 p = point->Position();
    point->SetPosition({p.x, p.y, 0.0f});
  }
}

engine::Vector3 EnemySpawner::SpawnPos(int enemyIndex) {
  const int count = static_cast<int>(spawnPoses.size());
  if (count == 0) {
    oldSpawnPos = 0;
    return {};
  }
  int lo = 0;
  int hi = count - 1;
  if (enemyIndex >= 0 && enemyIndex < static_cast<int>(enemySpawnPoses.size())) {
    const EnemySpawnPos& rule = enemySpawnPoses[static_cast<std::size_t>(enemyIndex)];
    // Accepts a rule in either order and cuts it to the existing points: 7 to 2 with six points
    // becomes 2 to 5.
    lo = std::clamp(std::min(rule.startSpawnHour, rule.endSpawnHour), 0, count - 1);
    hi = std::clamp(std::max(rule.startSpawnHour, rule.endSpawnHour), 0, count - 1);
  } else if (std::find(warnedKinds_.begin(), warnedKinds_.end(), enemyIndex) == warnedKinds_.end()) {
    warnedKinds_.push_back(enemyIndex);
    engine::Log::Warn("enemy spawner: no spawn rule for enemy kind {}; it may use every point", enemyIndex);
  }
  engine::Random& random = GetScene().GetRandom();
  int hour = random.Range(lo, hi + 1);
  // With a single allowed point a repeat cannot be avoided, so no redraw is tried.
  if (hi > lo) {
    for (int draw = 0; draw < kMaxRedraws && hour == oldSpawnPos; ++draw) {
      hour = random.Range(lo, hi + 1);
    }
    if (hour == oldSpawnPos) {
      // Steps to the next point and wraps: for 2 to 4, a stuck 4 becomes 2 and a stuck 2 becomes
      // 3.
      hour = hour < hi ? hour + 1 : lo;
    }
  }
  oldSpawnPos = hour;
  return SpawnPosition(hour);
}

engine::Vector3 EnemySpawner::SpawnPosition(int spawnIndex) const {
  if (spawnIndex < 0 || spawnIndex >= static_cast<int>(spawnPoses.size())) {
    return {};
  }
  return spawnPoses[static_cast<std::size_t>(spawnIndex)]->Position();
}

float EnemySpawner::PercentDir(int spawnIndex) const {
  if (spawnIndex < 0 || spawnIndex >= static_cast<int>(percentDirs.size())) {
    return 1.0f;
  }
  return percentDirs[static_cast<std::size_t>(spawnIndex)];
}

}  // namespace game
