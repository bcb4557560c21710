/*
 * Grows the collider each time the effect is enabled and hurts what the collider touches, asking
 * for the driver's grenade damage afresh at each contact.
 */
#include "game/abilities/GrenadeImpactFx.h"

#include "game/combat/Driver.h"

namespace game {

std::optional<int> GrenadeImpactFx::DamageBase() {
  const Driver* driver = Driver::Instance();
  if (driver == nullptr) {
    return std::nullopt;
  }
  return driver->grenadeDamage;
}

void GrenadeImpactFx::OnEnable() { StartGrowth(circleCollider, startSizeCollider, endSizeCollider, scaleDuration); }

void GrenadeImpactFx::OnTriggerEnter(engine::Collider2D& other) { HurtEnemy(other, percentDamage, DamageBase()); }

}  // namespace game
