// The numbers of one crew fighter's weapon. A plain record: copying it
// copies all five fields, so a fighter can keep a private copy that its
// abilities change without touching the catalogue's values.
#pragma once

#include "game/combat/ImpostorGunType.h"

namespace game {

struct ImpostorGunInfo {
  ImpostorGunType gunType = ImpostorGunType::AK1;
  int damage = 0;                  // base damage of one bullet
  float shootDuration = 0.0f;      // fire period, seconds
  float critPercent = 0.0f;        // chance of a critical hit, 0..100
  float damageCritPercent = 0.0f;  // extra damage of a critical hit, as a fraction of the damage
};

}  // namespace game
