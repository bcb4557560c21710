/*
 * Ends a boss at most once: the level flow is told first, then the object is destroyed.
 */
#include "game/combat/BaseBoss.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"

namespace game {

void BaseBoss::Death() {
  if (isDead) {
    return;
  }
  isDead = true;
  LevelManager::Instance().BossDeath();
  DestroyAll();
}

void BaseBoss::DestroyAll() {
  LevelManager& level = LevelManager::Instance();
  // Clears the slot only while it still points here, so another boss held there stays.
  if (level.currentBoss == this) {
    level.currentBoss = nullptr;
  }
  GetScene().Destroy(Object());
}

}  // namespace game
