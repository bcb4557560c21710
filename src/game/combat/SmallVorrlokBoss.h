// The small Vorrlok: Gorvak's cycle (threshold at half the train's hit
// points), with step sounds, dying in a puff of smoke instead of the slide:
// the body vanishes, the smoke drifts 5 units left, and when it arrives the
// boss is destroyed and the flow told.
#pragma once

#include "game/combat/StrikeLeapBoss.h"
#include "game/util/EffectPools.h"

namespace game {

class SmallVorrlokBoss : public StrikeLeapBoss {
 public:
  // The smoke shows this far above the boss and drifts this far left.
  static constexpr float kSmokeRise = 1.2f;
  static constexpr float kSmokeDrift = -5.0f;

  MultiFxType deathFxType = MultiFxType::BlueSpiderDeath;

  void SetClassValues(const BossPrefabValues& values) override;
  void Death() override;
};

}  // namespace game
