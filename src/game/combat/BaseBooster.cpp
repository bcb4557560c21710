/*
 * Tallies the hits on a booster; the critical flag reflects only the latest one.
 */
#include "game/combat/BaseBooster.h"

namespace game {

void BaseBooster::TakeDamage(int damageHit, bool isHasCrit) {
  ++hitCount;
  damageTaken += damageHit;
  isLastHitCrit = isHasCrit;
}

}  // namespace game
