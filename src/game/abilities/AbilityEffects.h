// The immediate effects of taking an ability: what a take changes on the
// train gun (damage, period, bullet counts, critical values) and on the
// train (heal, hit-point boost), at the level just reached.
//
// Per-level lists are read at level - 1; the rolls stop at maxSelect, and a
// take past it (only by a direct call) reuses the last entry. Fire-rate
// boosts never push the gun's period below its shoot animation's "Fire"
// event. A missing train or gun skips the step.
#pragma once

#include "game/abilities/AbilityType.h"

namespace game {

class BaseGun;
struct AbilityData;

namespace AbilityEffects {

// The effect of `type` at `level`, when the catalogue lists it as immediate.
void Execute(const AbilityData& data, AbilityType type, int level);

// The shortest period `gun` can fire at: the time of its shoot animation's
// "Fire" event, since every shot restarts that animation and a period below
// it would cut each shot off before its bullets leave.
float MinShootDuration(const BaseGun& gun);

}  // namespace AbilityEffects

}  // namespace game
