// The boosters' manager: medkit and TNT crates. No rule of play shows a
// crate yet; the train already asks it after every ordinary hit whether a
// medkit should drop now, and tells it when the hit points changed by a heal
// or a boost, so the crates plug into the calls that are already made.
#pragma once

#include "game/core/Singleton.h"

namespace game {

class BoosterManager : public Singleton<BoosterManager> {
 public:
  // After an ordinary hit, with the train's hit points as a share of its base maximum.
  void SpawnMedkitImmediate(float percentHp) {
    lastPercentHpAsked = percentHp;
    ++medkitAsks;
  }
  // The hit points changed by a heal or a boost.
  void ResetMedkitAfterChangeHp() { ++medkitResets; }

  int medkitAsks = 0;
  int medkitResets = 0;
  float lastPercentHpAsked = 0.0f;
};

}  // namespace game
