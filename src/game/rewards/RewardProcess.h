// One step of the reward bar: the gun or train granted on the win of
// `levelClaim`, and how many levels the bar spans to get there.
#pragma once

#include "game/combat/GunType.h"
#include "game/train/TrainType.h"

namespace game {

enum class RewardProcessType : int { None = 0, Gun = 1, Train = 2 };

struct RewardProcess {
  int levelClaim = 1;
  int numberOfLevelsToReceive = 1;
  RewardProcessType rewardType = RewardProcessType::None;
  GunType gunType = GunType::None;
  TrainType trainType = TrainType::None;
  bool isFree = false;

  // The bar's share after the win of `levelJustPass`: 1 at levelClaim, one
  // 1/numberOfLevelsToReceive less for each level before it. The table's
  // check refuses a span below 1; should one reach here anyway, the bar is
  // empty before the claim level and full from it, rather than dividing by it.
  float TargetFill(int levelJustPass) const {
    if (numberOfLevelsToReceive <= 0) {
      return levelJustPass >= levelClaim ? 1.0f : 0.0f;
    }
    return 1.0f - static_cast<float>(levelClaim - levelJustPass) / static_cast<float>(numberOfLevelsToReceive);
  }
};

}  // namespace game
