// The medkit crate: shot open it would send a heal to the train; with the
// boosters switched off the manager's SpawnHealMedkit does nothing.
#pragma once

#include "game/combat/BaseBooster.h"

namespace game {

class MedkitBooster : public BaseBooster {
 public:
  float restoreHpPercent = 0.2f;

  void Explosion() override;

 protected:
  void EndMove() override;
  void PlayHitSound() override;
};

}  // namespace game
