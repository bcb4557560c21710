// The driver's grenade: thrown, left entirely to physics. It bursts on an
// enemy or boss (hurting it) or on a mine cart's ground (hurting nobody);
// every burst shakes the mine cart.
#pragma once

#include "game/combat/BaseBullet.h"

namespace game {

class GrenadeBullet : public BaseBullet {
 protected:
  void OnHit(engine::Collider2D& other) override;
  bool IsStraight() const override { return false; }

 private:
  void Burst();
};

}  // namespace game
