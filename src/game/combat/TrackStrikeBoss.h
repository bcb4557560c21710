// What Plinket and its minions share: they strike on animation track 1 over
// their walk (track 0 keeps walking), and an attack is one trip: wait, walk
// to the attack point, strike, and when the strike ends clear track 1, walk
// back to the start position and decide again (CheckToAttack).
//
// The "Attack" event lands at attackPos during attack 1 and at headAttackPos
// during attack 2. The strikes play on track 1, so that is the track the
// choice reads: asking track 0 for the strike's name would never match, and
// every hit would land at the head.
#pragma once

#include "game/combat/BaseBoss.h"

namespace game {

class TrackStrikeBoss : public BaseBoss {
 public:
  static constexpr int kStrikeTrack = 1;

  std::string attack1Anim;
  std::string attack2Anim;
  float startX = 6.0f;
  float positionAttack1X = 4.4f;
  float positionAttack2X = 4.8f;
  float delayTimeStartAttack = 1.2f;
  engine::Transform* headAttackPos = nullptr;
  int waveAttack = 0;

  // The prefab builder's copy of the values both kinds have.
  void SetStrikeValues(const BossPrefabValues& values);

 protected:
  virtual void CheckToAttack() = 0;
  // Attack 1 or 2 after `delay`; `isQueueMove` queues the walk on track 0
  // under the strike (the minions do).
  void Attack(int which, float delay, bool isQueueMove);
  // Strike animation `name` on track 1, then `then` when it ends (at once
  // without a skeleton).
  void Strike(const std::string& name, engine::TweenCallback then);
  void RegisterAnimationEventExtra(engine::TrackEntry& entry, const engine::EventData& event) override;

 private:
  engine::TweenCallback afterStrike_;
};

}  // namespace game
