// Vorrlok cannot be made to stay. Its lower threshold is returnHpPercent
// (0.6): a Vorrlok that arrives with the train already below it makes five
// last attacks (1, 2, 1, 2, 1, after delayTimeAttack50) and runs off; one
// that sees the train fall below it during the fight runs off at its next
// decision. Leaving mirrors it, runs it off the left edge at three times its
// speed, and gives no rewards; killed before it is gone, it dies the base
// way with its rewards.
//
// The arrival of a leave always reports the boss gone, also when the train
// is down at that moment: the flow's turn would otherwise wait for a boss
// that no longer exists once the train is revived.
#pragma once

#include "game/combat/StrikeLeapBoss.h"

namespace game {

class VorrlokBoss : public StrikeLeapBoss {
 public:
  static constexpr int kLastAttacks = 5;
  static constexpr float kLeaveSpeedFactor = 3.0f;

  float returnHpPercent = 0.6f;
  bool isTrainRemained50PercentHp = false;
  // It is running off.
  bool IsLeaving() const { return isLeaving_; }

  void SetClassValues(const BossPrefabValues& values) override;
  void ContinueAttack() override;

 protected:
  float LowerThreshold() const override { return returnHpPercent; }
  void OnReachedStart() override;
  void DecideBelowLower() override;

 private:
  void LastAttackToLeave();
  void Leave();

  bool isLeaving_ = false;
};

}  // namespace game
