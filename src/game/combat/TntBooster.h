// The TNT crate: blows up in a burst that shakes the camera and hurts nobody.
#pragma once

#include "game/combat/BaseBooster.h"

namespace game {

class TntBooster : public BaseBooster {
 public:
  // The camera shake of its blast.
  float shakeDuration = 0.6f;
  float shakeStrength = 0.2f;

  void Explosion() override;

 protected:
  void EndMove() override;
  void PlayHitSound() override;
};

}  // namespace game
