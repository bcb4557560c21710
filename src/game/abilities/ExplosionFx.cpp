/*
 * Restarts the circle's growth on each showing and asks for the damage base at each contact.
 */
#include "game/abilities/ExplosionFx.h"

namespace game {

void ExplosionFx::OnEnable() { StartGrowth(circleCollider, startSizeCollider, endSizeCollider, scaleDuration); }

void ExplosionFx::OnTriggerEnter(engine::Collider2D& other) { HurtEnemy(other, percentDamage, DamageBaseNow()); }

}  // namespace game
