// The parameters of the on-hit ability that makes a train-gun bullet bounce
// from the enemy it hit to another live one.
#pragma once

namespace game {

struct BouncingBullet {
  int bouncingCount = 0;          // hits a bullet makes before it hides (the first hit counts)
  float baseDamagePercent = 0.0f;  // fraction of the current damage added at each hit
};

}  // namespace game
