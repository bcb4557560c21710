#include "game/combat/CrewBossTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/BaseBoss.h"
#include "game/core/SceneStatic.h"
#include "game/level/LevelManager.h"

namespace game {

namespace {

SceneStatic<CrewBossTarget::MiniFinder> g_miniFinder;

}  // namespace

bool CrewBossTarget::IsAlive(const BaseBoss* boss) {
  return boss != nullptr && boss->Object().ActiveInScene() && !boss->isDead;
}

BaseBoss* CrewBossTarget::Choose(BaseBoss* kept) {
  if (IsAlive(kept)) {
    return kept;
  }
  if (const LevelManager* level = LevelManager::InstanceIfAny(); level != nullptr && IsAlive(level->currentBoss)) {
    return level->currentBoss;
  }
  if (MiniFinder finder = g_miniFinder.Get()) {
    BaseBoss* mini = finder();
    return IsAlive(mini) ? mini : nullptr;
  }
  return nullptr;
}

engine::Vector3 CrewBossTarget::AimPoint(const BaseBoss& boss) { return boss.GetTransform().Position(); }

void CrewBossTarget::SetMiniFinder(MiniFinder finder) { g_miniFinder.Set(finder); }

}  // namespace game
