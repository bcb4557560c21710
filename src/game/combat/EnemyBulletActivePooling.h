// The enemies' projectiles by EnemyBulletFx index; an empty slot fires nothing.
#pragma once

#include "engine/core/Math.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BulletActivePooling.h"
#include "game/util/GenericNestedPooling.h"

namespace game {

class EnemyBulletActivePooling : public GenericNestedPooling<BaseBullet, BulletActivePooling> {
 public:
  void Show(int index, const engine::Vector3& pos, int damage, float critPercent, float damageCritPercent);
  void Show(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees, int damage,
            float critPercent, float damageCritPercent);
};

}  // namespace game
