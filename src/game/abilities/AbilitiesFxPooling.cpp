// STUB so the tree builds while the effects builder writes the real pool.
#include "game/abilities/AbilitiesFxPooling.h"

namespace game {

void AbilitiesFxPooling::Show(int, const engine::Vector3&) {}
void AbilitiesFxPooling::Show(int, const engine::Vector3&, const engine::Vector3&) {}
void AbilitiesFxPooling::Show(AbilityFxType, const engine::Vector3&) {}

}  // namespace game
