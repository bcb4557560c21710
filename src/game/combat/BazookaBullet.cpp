/*
 * Keeps a flying rocket facing its course and ends the flight on a target. The fixed step derives
 * the facing from the body's velocity, and a hit stops and hides the bullet before the effect,
 * sound and damage follow.
 */
#include "game/combat/BazookaBullet.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/ImpostorGunType.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

void BazookaBullet::OnFixedUpdate() {
  if (!isCanMove || rb == nullptr) {
    return;
  }
  const engine::Vector2& v = rb->Velocity();
  const engine::Vector3 euler = GetTransform().EulerAngles();
  // Keeps the x and y angles; a velocity of (1, -1) gives a z of -45 degrees.
  GetTransform().SetEulerAngles({euler.x, euler.y, std::atan2(v.y, v.x) * engine::kRadToDeg});
}

void BazookaBullet::OnHit(engine::Collider2D& other) {
  if (!IsEnemyOrBoss(other)) {
    return;
  }
  StopMove();
  Hide();
  if (MultiEffectFxPooling* impacts = ObjectPooling::Instance().impostorImpactPooling) {
    impacts->Show(static_cast<int>(ImpostorGunType::Bazooka), GetTransform().Position());
  }
  PlaySound(SingleSoundFx::RocketBazookaExplision);
  HurtTarget(other);
}

}  // namespace game
