// The ability effect objects by AbilityFxType (CONTRACT DRAFT: the effects
// builder replaces this comment and the stub .cpp).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/abilities/AbilityFxType.h"

namespace game {

class AbilitiesFxPooling : public engine::Component {
 public:
  // When a template exists for the index: a copy there, its effect played,
  // back to the pool after the effect's duration. Otherwise nothing.
  void Show(int index, const engine::Vector3& point);
  void Show(int index, const engine::Vector3& point, const engine::Vector3& rotation);
  void Show(AbilityFxType type, const engine::Vector3& point);
};

}  // namespace game
