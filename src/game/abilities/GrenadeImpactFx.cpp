/*
 * Keeps a missing driver, which gives no base, distinct from a driver whose grenadeDamage is zero.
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

}  // namespace game
