// Which boss the crew aim at when no enemy is left to shoot, and where.
//
// The level flow's current boss while it is on the field and alive; else a
// living mini boss, from a lookup the boss side registers (a boss that
// splits into minis knows which of them to offer). Kept in one place so the
// crew's aim reads the boss through this narrow door only.
#pragma once

#include "engine/core/Math.h"

namespace game {

class BaseBoss;

class CrewBossTarget {
 public:
  using MiniFinder = BaseBoss* (*)();

  // `kept` while it still lives, else the current boss, else a mini boss; null when none.
  static BaseBoss* Choose(BaseBoss* kept);
  static bool IsAlive(const BaseBoss* boss);
  // The point the crew aim at (the boss's head).
  static engine::Vector3 AimPoint(const BaseBoss& boss);
  // Registered by the boss side for the length of the scene; null removes it.
  static void SetMiniFinder(MiniFinder finder);
};

}  // namespace game
