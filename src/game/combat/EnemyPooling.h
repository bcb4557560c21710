// The enemies' pool: takes an enemy of a kind, places it at a spawn point
// and starts it with the turn's rates. The enemies themselves arrive with
// the enemy feature; so far the pool counts what the turn released, so the
// level flow can be driven by deaths posted from outside.
#pragma once

#include "engine/core/Math.h"
#include "game/core/Singleton.h"
#include "game/level/LevelData.h"

namespace game {

class EnemyPooling : public engine::Component {
 public:
  static EnemyPooling* Instance() { return SelfInstance<EnemyPooling>::Get(); }

  void Show(const Enemy& group, const engine::Vector3& position, int spawnIndex);
  // Forget the previous turn's living enemies.
  void ClearEnemyList() { livingInTurn = 0; }

  int releasedTotal = 0;
  int livingInTurn = 0;
  int lastKind = 0;

 protected:
  void OnCreate() override { SelfInstance<EnemyPooling>::Set(this); }
  void OnDestroy() override { SelfInstance<EnemyPooling>::ClearIf(this); }
};

}  // namespace game
