// The crew bazooka's rocket: launched with a velocity by its shooter and
// carried by physics (gravity), it turns each fixed step to face along its
// velocity. It bursts on the first enemy or boss it touches and hurts only
// that one.
#pragma once

#include "game/combat/BaseBullet.h"

namespace game {

class BazookaBullet : public BaseBullet {
 protected:
  void OnFixedUpdate() override;
  void OnHit(engine::Collider2D& other) override;
  bool IsStraight() const override { return false; }
};

}  // namespace game
