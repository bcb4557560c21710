#include "game/combat/EnemyBullet.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/train/TrainController.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void EnemyBullet::OnHit(engine::Collider2D& other) {
  if (!other.CompareTag("Train")) {
    return;
  }
  StopMove();
  Hide();
  if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().enemyImpactFxPooling) {
    impacts->Show(static_cast<int>(enemyImpactFx), GetTransform().Position());
  }
  // The train ignores damage once it is down, so a late bullet changes nothing.
  TrainController::Instance().TakeDamage(damage, false);
}

}  // namespace game
