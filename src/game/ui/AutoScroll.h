// Moves its object along x every frame by -speed x the frame's (scaled)
// time: to the right at 2 units a second with the default speed of -2.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AutoScroll : public engine::Component {
 public:
  float speed = -2.0f;

 protected:
  void OnUpdate() override;
};

}  // namespace game
