// The base of the boosters (crates the train gun can shoot on the track).
// The boosters themselves arrive later; for now a booster only counts the
// hits it takes, which is all a bullet needs of it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseBooster : public engine::Component {
 public:
  virtual void TakeDamage(int damageHit, bool isHasCrit);

  int hitCount = 0;
  int damageTaken = 0;
  bool isLastHitCrit = false;
};

}  // namespace game
