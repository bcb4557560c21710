// An enemy's projectile: flies straight and hurts only the train, with no
// critical roll and no damage number. Its impact effect is the enemy impact
// pool's entry enemyImpactFx.
#pragma once

#include "game/combat/BaseBullet.h"
#include "game/combat/EnemyBulletFx.h"

namespace game {

class EnemyBullet : public BaseBullet {
 public:
  EnemyBulletFx enemyImpactFx = EnemyBulletFx::BatCreep;

 protected:
  void OnHit(engine::Collider2D& other) override;
};

}  // namespace game
