// The gun on the train's roof: for now its aim angle, which the level flow
// turns back to zero at each checkpoint start and station. Firing arrives
// with the gun itself.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseGun : public engine::Component {
 public:
  // Turns the pivot back to 0 degrees over 0.5 s.
  void ResetAngleShoot();
  void ResetAngleShootImmediate() { angle = 0.0f; }

  float angle = 0.0f;
};

}  // namespace game
