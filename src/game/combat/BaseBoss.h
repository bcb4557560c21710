// The boss base: a boss is built from its template when a boss turn has
// released its enemies, and tells the level flow when it is gone. Its
// fight arrives with the bosses.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseBoss : public engine::Component {
 public:
  // Scales the template's values by the turn's rates.
  virtual void SetUp(float damageRate, float hpRate) {
    this->damageRate = damageRate;
    this->hpRate = hpRate;
  }
  // The boss dies: the level flow's boss flags clear, and the object goes.
  virtual void Death();
  // The train is down for good: the boss stands in its idle pose.
  virtual void SetIdle() { isIdle = true; }
  // The train was revived: the boss attacks again.
  virtual void ContinueAttack() { isIdle = false; }
  // Removes the boss and what it spawned.
  virtual void DestroyAll();
  // A bullet hit the boss's collider. Counted until the boss fight arrives.
  virtual void TakeDamage(int damageHit, bool isHasCrit) {
    ++hitCount;
    damageTaken += damageHit;
    isLastHitCrit = isHasCrit;
  }

  float damageRate = 1.0f;
  float hpRate = 1.0f;
  bool isDead = false;
  bool isIdle = false;
  int hitCount = 0;
  int damageTaken = 0;
  bool isLastHitCrit = false;
};

}  // namespace game
