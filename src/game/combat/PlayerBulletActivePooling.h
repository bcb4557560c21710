// The bullets of the train gun (by gun id) and of the crew (by weapon): one
// template slot per index; an empty slot fires nothing.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BulletActivePooling.h"
#include "game/util/GenericNestedPooling.h"

namespace game {

class MultiEffectFxPooling;

class PlayerBulletActivePooling : public GenericNestedPooling<BaseBullet, BulletActivePooling> {
 public:
  void Show(int index, const engine::Vector3& pos, int damage, float critPercent, float damageCritPercent);
  void Show(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees, int damage,
            float critPercent, float damageCritPercent);
  // Null when the slot is empty.
  BaseBullet* ShowAndReturn(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees, int damage,
                            float critPercent, float damageCritPercent);

  // Builds the hidden copies slot `index` wants in play at once, of its
  // bullet and of its impact effect, when its gun is mounted (a level's
  // set-up, a change of gun), so its volleys never build one mid-frame.
  void PrepareSlot(int index);

  // By slot: the bullets and the impacts to have ready (scene.json's "copies"
  // and "impactCopies" of each train gun bullet); empty for the crew's pool.
  std::vector<std::pair<int, int>> copiesInAdvance;
  MultiEffectFxPooling* impactPooling = nullptr;
};

}  // namespace game
