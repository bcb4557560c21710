// One of Plinket's two minions. Made hidden at Plinket's split, given its
// look (SetDataAsset), then shown and set up with the second form of
// SetUpBaseData. Its script, one step per decision (waveAttack):
//   0  attack 1 after delayTimeStartAttack,
//   1  attack 2 after a wait from minMaxStartAttack2Time,
//   2  the continuous attack after a wait from minMaxStartAttack3Time: it
//      walks to positionAttack2X once and then strikes there (attack 1 then
//      attack 2 on track 1) again and again, a wait from
//      minMaxAttackContiniosTime apart, until it dies;
//   later values start nothing more.
// It dies like a boss (rewards as its flags say, the slide to the left), but
// at the end of the slide it hides instead of being destroyed and tells its
// Plinket, which tells the flow.
#pragma once

#include <memory>

#include "game/combat/TrackStrikeBoss.h"
#include "game/util/MinMax.h"

namespace engine {
class SkeletonData;
}

namespace game {

class PlinketBoss;

class PlinketMiniBoss : public TrackStrikeBoss {
 public:
  MinMaxFloat minMaxStartAttack2Time;
  MinMaxFloat minMaxStartAttack3Time;
  MinMaxFloat minMaxAttackContiniosTime;
  PlinketBoss* owner = nullptr;

  void SetClassValues(const BossPrefabValues& values);
  // Its look: new skeleton data, re-initialised, every track cleared.
  void SetDataAsset(std::shared_ptr<const engine::SkeletonData> skeletonData);

  void StartMove() override;
  void ContinueAttack() override;
  void Death() override;

 protected:
  void CheckToAttack() override;

 private:
  void ContinuousAttack(float delay);
  void StrikeAgain();
};

}  // namespace game
