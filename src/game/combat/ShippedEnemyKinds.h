// The game's four enemy kind classes registered for the life of one object:
// a run of the game (the simulator, the desktop front end) or a test holds
// one while it builds and plays its scenes, and whatever the registry held
// before comes back when it goes, so a process that also registers its own
// kinds (tests) is not disturbed.
#pragma once

#include <vector>

#include "game/combat/EnemyTemplates.h"

namespace game {

class ShippedEnemyKinds {
 public:
  explicit ShippedEnemyKinds(EnemyTemplates& registry = EnemyTemplates::Registry());

 private:
  std::vector<EnemyTemplates::Scoped> scoped_;
};

}  // namespace game
