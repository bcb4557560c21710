// The sub-pool of one enemy template inside EnemyPooling: hands out a copy
// placed at a spawn point; returning one hides it (also through the nested
// pool, which is what the delayed returns of the base honour).
#pragma once

#include "game/combat/BaseEnemy.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

class EnemyMiniActivePooling : public GenericObjectActivePooling<BaseEnemy> {
 public:
  using GenericObjectActivePooling<BaseEnemy>::Show;
  using GenericObjectActivePooling<BaseEnemy>::ShowAndReturn;

  // A copy (activated: its activation hook has run) at `point`; null without a usable template.
  BaseEnemy* ShowAndReturn(const engine::Vector3& point) override;
  void ReturnToPool(BaseEnemy* obj) override;
};

}  // namespace game
