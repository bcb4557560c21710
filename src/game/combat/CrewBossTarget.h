// Which boss the crew aim at when no enemy is left to shoot, and where.
//
// The boss they already aim at while it lives; else the level flow's current
// boss while it is on the field and alive; else, in Plinket's second phase,
// the flow's choice of minion (LevelManager::FindBossMini). Kept in one
// place so the crew's aim reads the boss through this narrow door only.
#pragma once

#include "engine/core/Math.h"

namespace game {

class BaseBoss;

class CrewBossTarget {
 public:
  // `kept` while it still lives, else the current boss, else a mini boss; null when none.
  static BaseBoss* Choose(BaseBoss* kept);
  static bool IsAlive(const BaseBoss* boss);
  // The point the crew aim at: the boss's head.
  static engine::Vector3 AimPoint(const BaseBoss& boss);
};

}  // namespace game
