/*
 * Each overload picks the sub-pool for its index and leaves placing, playing and the timed return
 * to it; when the lookup gives null, the call ends without effect.
 */
#include "game/abilities/AbilitiesFxPooling.h"

namespace game {

void AbilitiesFxPooling::Show(int index, const engine::Vector3& point) {
  if (AbilityActivePooling* sub = SubPoolFor(index)) {
    sub->Show(point);
  }
}

void AbilitiesFxPooling::Show(int index, const engine::Vector3& point, const engine::Vector3& rotation) {
  if (AbilityActivePooling* sub = SubPoolFor(index)) {
    sub->Show(point, rotation);
  }
}

void AbilitiesFxPooling::Show(AbilityFxType type, const engine::Vector3& point) { Show(static_cast<int>(type), point); }

}  // namespace game
