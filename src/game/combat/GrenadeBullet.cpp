/*
 * Ends a grenade's flight: mine cart ground bursts it without hurting anything, an enemy or boss
 * is hurt after the burst, and other colliders are ignored.
 */
#include "game/combat/GrenadeBullet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/ImpostorGunType.h"
#include "game/level/LevelManager.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void GrenadeBullet::Burst() {
  StopMove();
  Hide();
  // The pool pointer may be null; the burst then shows no effect but still shakes the cart.
  if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().impostorImpactPooling) {
    impacts->Show(static_cast<int>(ImpostorGunType::BazookaGrenade), GetTransform().Position());
  }
  LevelManager::Instance().ShakeMinecart();
}

void GrenadeBullet::OnHit(engine::Collider2D& other) {
  if (other.CompareTag("MineCartGround")) {
    Burst();
    return;
  }
  if (!IsEnemyOrBoss(other)) {
    return;
  }
  Burst();
  HurtTarget(other);
}

}  // namespace game
