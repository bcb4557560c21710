// The gunner's bullet: flies straight and stops at the first enemy or boss.
// The gunner itself is not built yet, so its impact effect is shown straight
// through the crew impact pool (index AK1), which is what the gunner's own
// impact call does.
#pragma once

#include "game/combat/BaseBullet.h"

namespace game {

class GunnerBullet : public BaseBullet {
 protected:
  void OnHit(engine::Collider2D& other) override;
};

}  // namespace game
