// The gun handler: the character who stands on the train and holds its gun.
//
// For now a small stand-in that keeps the calls the gun and the train make
// on him: it counts the shoot, idle and lose animations asked for and
// remembers the grip points his hands were last attached to. His skeleton,
// hands and station walk come with the handler himself; the callers' side
// (who asks for what, when) is already the real one.
#pragma once

#include <vector>

#include "game/core/Singleton.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterController : public Singleton<CharacterController> {
 public:
  // Plays the shoot animation once, with every shot of the gun.
  void SetAnimShoot() { ++shootAnimCount; }
  void SetAnimIdle() { ++idleAnimCount; }
  // The train broke: the handler falls.
  void Lose() { ++loseCount; }
  // Attaches the hands to the gun's grip points (one hand per point).
  void SetHandPos(const std::vector<engine::Transform*>& handPoses);

  int shootAnimCount = 0;
  int idleAnimCount = 0;
  int loseCount = 0;
  int setHandPosCount = 0;
  std::vector<engine::Transform*> gripPoints;
};

}  // namespace game
