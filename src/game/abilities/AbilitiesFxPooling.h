// The ability effect objects by AbilityFxType (ObjectPooling's
// abilitiesFxPooling): one template per type, one AbilityActivePooling per
// type shown so far. An index with no template shows nothing and builds no
// sub-pool; an on-death ability finds its effect by the type of its name.
#pragma once

#include "engine/core/Math.h"
#include "game/abilities/AbilityActivePooling.h"
#include "game/abilities/AbilityFxType.h"
#include "game/abilities/BaseFx.h"
#include "game/util/GenericNestedPooling.h"

namespace game {

class AbilitiesFxPooling : public GenericNestedPooling<BaseFx, AbilityActivePooling> {
 public:
  // When a template exists for the index: a copy there, its effect played,
  // back to the pool after the effect's duration. Otherwise nothing.
  void Show(int index, const engine::Vector3& point);
  void Show(int index, const engine::Vector3& point, const engine::Vector3& rotation);
  void Show(AbilityFxType type, const engine::Vector3& point);
};

}  // namespace game
