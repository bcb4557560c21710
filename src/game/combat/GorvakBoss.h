// Gorvak: the strike-and-leap cycle with the lower threshold at half the
// train's hit points, fighting until it dies. Its animation handler replaces
// the base one, so its steps make no sound.
#pragma once

#include "game/combat/StrikeLeapBoss.h"

namespace game {

class GorvakBoss : public StrikeLeapBoss {
 protected:
  bool IsFootSoundIgnored() const override { return true; }
};

}  // namespace game
