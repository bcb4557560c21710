// The gunner's bullet: flies straight and stops at the first enemy or boss,
// where the gunner shows his impact effect.
#pragma once

#include "game/combat/BaseBullet.h"

namespace game {

class GunnerBullet : public BaseBullet {
 protected:
  void OnHit(engine::Collider2D& other) override;
};

}  // namespace game
