// The train gun's bullet: flies straight, hurts enemies, bosses and boosters.
//
// An enemy or boss hit shows the gun's impact effect, deals one rolled hit
// and hands the bullet to the ability system, which hides it (no on-hit
// ability chosen) or runs bouncing and piercing on it, in the order chosen.
// A booster hit always hides the bullet: abilities never run on boosters.
// A bounce turns the bullet's right axis to point from the new target
// towards the bullet, so the shipped templates fly with dirBullet = -1 and
// a bounced bullet heads for its new target.
#pragma once

#include "game/combat/BaseBullet.h"

namespace engine {
class Transform;
}

namespace game {

class Bullet : public BaseBullet {
 public:
  int bouncingBulletCount = 0;  // bounces made so far

  void UpdateBouncingBulletAbility(const BouncingBullet& b) override;

  // The enemy the bullet last bounced towards (null before the first bounce).
  const engine::Transform* OldEnemy() const { return oldEnemy; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnHit(engine::Collider2D& other) override;

 private:
  engine::Transform* oldEnemy = nullptr;
};

}  // namespace game
