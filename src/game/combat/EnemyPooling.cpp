#include "game/combat/EnemyPooling.h"

namespace game {

void EnemyPooling::Show(const Enemy& group, const engine::Vector3& /*position*/, int /*spawnIndex*/) {
  ++releasedTotal;
  ++livingInTurn;
  lastKind = group.index;
}

}  // namespace game
