// The bullets of the train gun (by gun id) and of the crew (by weapon): one
// template slot per index; an empty slot fires nothing.
#pragma once

#include "engine/core/Math.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BulletActivePooling.h"
#include "game/util/GenericNestedPooling.h"

namespace game {

class PlayerBulletActivePooling : public GenericNestedPooling<BaseBullet, BulletActivePooling> {
 public:
  void Show(int index, const engine::Vector3& pos, int damage, float critPercent, float damageCritPercent);
  void Show(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees, int damage,
            float critPercent, float damageCritPercent);
  // Null when the slot is empty.
  BaseBullet* ShowAndReturn(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees, int damage,
                            float critPercent, float damageCritPercent);
};

}  // namespace game
