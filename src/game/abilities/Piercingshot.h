// The parameters of the on-hit ability that lets a train-gun bullet fly on
// through the enemy it hit.
#pragma once

namespace game {

struct Piercingshot {
  float baseDamagePercentAfterPier = 0.0f;  // fraction of the current damage added at each hit
};

}  // namespace game
