// The reward bar's steps, in ascending claim level (data/level_end.json,
// "rewards"), and which step a won level fills.
#pragma once

#include <vector>

#include "game/rewards/RewardProcess.h"

namespace game {

class RewardProcessData {
 public:
  std::vector<RewardProcess> rewards;

  // The step the win of `levelJustPassed` fills: the first whose claim level
  // is at or after it; null past the last step (or with no steps at all).
  const RewardProcess* FindNextReward(int levelJustPassed) const {
    if (rewards.empty()) {
      return nullptr;
    }
    if (rewards[0].levelClaim >= levelJustPassed) {
      return &rewards[0];
    }
    for (std::size_t i = 1; i < rewards.size(); ++i) {
      if (rewards[i - 1].levelClaim < levelJustPassed && levelJustPassed <= rewards[i].levelClaim) {
        return &rewards[i];
      }
    }
    return nullptr;
  }
};

}  // namespace game
