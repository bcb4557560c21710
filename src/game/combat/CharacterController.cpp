/*
 * Replaces the remembered grip points and counts each such call.
 */
#include "game/combat/CharacterController.h"

namespace game {

void CharacterController::SetHandPos(const std::vector<engine::Transform*>& handPoses) {
  ++setHandPosCount;
  gripPoints = handPoses;
}

}  // namespace game
