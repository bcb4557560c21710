// The explosion a dying enemy leaves when the DeathBomb ability is taken
// (shown through the ability effect pool at the enemy's position). Its circle
// grows as BaseFx describes and hurts each ordinary enemy it reaches by a
// share of the train gun's present damage, with every damage ability taken so
// far; without a mounted gun it hurts nobody. Enemies it kills die like any
// other, so with DeathBomb taken explosions chain through a packed group.
#pragma once

#include <optional>

#include "game/abilities/ExplosionFx.h"

namespace game {

class DeathBombFx final : public ExplosionFx {
 public:
  // The base the share is taken of: the train gun's current damage, when a gun is mounted.
  static std::optional<int> DamageBase();

 protected:
  std::optional<int> DamageBaseNow() const override { return DamageBase(); }
};

}  // namespace game
