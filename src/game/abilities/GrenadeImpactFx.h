// The explosion where a driver's grenade lands: the crew impact effect of the
// grenade carries it (which template does is scene data). It grows and hurts
// exactly as the death bomb does, by a share of the driver's grenadeDamage;
// with no driver in the level it hurts nobody.
#pragma once

#include <optional>

#include "game/abilities/ExplosionFx.h"

namespace game {

class GrenadeImpactFx final : public ExplosionFx {
 public:
  // The base the share is taken of: the driver's grenadeDamage, when the driver has joined.
  static std::optional<int> DamageBase();

 protected:
  std::optional<int> DamageBaseNow() const override { return DamageBase(); }
};

}  // namespace game
