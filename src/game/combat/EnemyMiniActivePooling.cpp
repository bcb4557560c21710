/*
 * Places a copy at its spawn point once the pool has handed it out, and passes a returned copy to
 * the base pool first, then to the nested pool if one exists.
 */
#include "game/combat/EnemyMiniActivePooling.h"

#include "engine/core/SceneObject.h"
#include "game/combat/EnemyPooling.h"

namespace game {

BaseEnemy* EnemyMiniActivePooling::ShowAndReturn(const engine::Vector3& point) {
  BaseEnemy* enemy = GetObjPossible();
  if (enemy != nullptr) {
    enemy->GetTransform().SetPosition(point);
  }
  return enemy;
}

void EnemyMiniActivePooling::ReturnToPool(BaseEnemy* obj) {
  GenericObjectActivePooling<BaseEnemy>::ReturnToPool(obj);
  if (EnemyPooling* nested = EnemyPooling::Instance()) {
    nested->ReturnToPool(obj);
  }
}

}  // namespace game
