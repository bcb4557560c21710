// The attack cycle Gorvak and both Vorrloks share: walk to the start
// position, decide, then either walk up and strike the train (attack 1) or
// walk to a preparation point and leap at it (attack 2), walk back, decide
// again. The decision reads the train's hit-point share p:
//
//   p >= 0.8                the very first time attack 1 after
//                           delayTimeStartAttack, afterwards attack 2 after
//                           delayTimeAttack80 (not counted);
//   lower <= p < 0.8        attacks 1, 2, 1, ... (waveAttack even: 1) after
//                           delayTimeAttack5080;
//   p < lower               Gorvak and the small Vorrlok go on alternating
//                           after delayTimeAttack50; Vorrlok makes its last
//                           attacks and leaves (VorrlokBoss).
//
// `lower` is 0.5 (LowerThreshold; Vorrlok overrides it). A train at 0 hit
// points stops the cycle in the idle pose. The strike's damage lands on the
// "Attack" event of the attack animation, at attackPos.
#pragma once

#include "game/combat/BaseBoss.h"

namespace game {

class StrikeLeapBoss : public BaseBoss {
 public:
  // The leap: one jump this high, this long.
  static constexpr float kLeapHeight = 2.0f;
  static constexpr float kLeapTime = 0.3f;

  std::string attack1Anim;
  std::string attack2Anim;
  float startX = 6.5f;
  float positionAttack1X = 4.5f;
  float positionPrepareAttack2X = 7.0f;
  float positionAttack2X = 4.2f;
  float delayTimeStartAttack = 1.5f;
  float delayTimeAttack80 = 3.0f;
  float delayTimeAttack5080 = 2.5f;
  float delayTimeAttack50 = 2.0f;
  bool isFirstAttacked = false;
  int waveAttack = 0;

  // The prefab builder's copy of the class values.
  virtual void SetClassValues(const BossPrefabValues& values);

  void StartMove() override;

 protected:
  virtual float LowerThreshold() const { return 0.5f; }
  // The walk to the start position that StartMove begins has ended.
  virtual void OnReachedStart() { CheckToAttack(); }
  // Below the lower threshold.
  virtual void DecideBelowLower();

  void CheckToAttack();
  // Attack 1 or 2 as waveAttack's parity says, after `delay`; waveAttack += 1.
  void AlternateAttack(float delay);
  void MoveToAttack1(float delayTime);
  void MoveToAttack2(float delayTime);
  void MoveToStartPosition();

  void HandleAnimationStateEvent(engine::TrackEntry& entry, const engine::EventData& event) override;
  // Gorvak's handler replaces the base one (no step sounds); the others keep it.
  virtual bool IsFootSoundIgnored() const { return false; }

 private:
  void MoveToAttack(float delayTime, int which);
  void StrikeAtAttack1();
  void LeapFromPrepare();
  void OnAttackAnimationComplete(engine::TrackEntry* entry);
};

}  // namespace game
