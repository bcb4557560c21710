/*
 * Picks the boss to shoot from a choice the caller holds and passes back in, keeping no state of
 * its own and putting each candidate through the same liveness test.
 */
#include "game/combat/CrewBossTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/PlinketMiniBoss.h"
#include "game/level/LevelManager.h"

namespace game {

bool CrewBossTarget::IsAlive(const BaseBoss* boss) {
  return boss != nullptr && boss->Object().ActiveInScene() && !boss->IsDeath();
}

BaseBoss* CrewBossTarget::Choose(BaseBoss* kept) {
  if (IsAlive(kept)) {
    return kept;
  }
  const LevelManager* level = LevelManager::InstanceIfAny();
  if (level == nullptr) {
    return nullptr;
  }
  if (IsAlive(level->currentBoss)) {
    return level->currentBoss;
  }
  BaseBoss* mini = level->FindBossMini();
  return IsAlive(mini) ? mini : nullptr;
}

// A boss without a head transform is aimed at by his own position.
engine::Vector3 CrewBossTarget::AimPoint(const BaseBoss& boss) {
  return boss.headPos != nullptr ? boss.headPos->Position() : boss.GetTransform().Position();
}

}  // namespace game
