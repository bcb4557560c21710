/*
 * Registers the shipped kinds in a private table first, then puts each one found into the caller's
 * registry through a scoped entry that this object holds.
 */
#include "game/combat/ShippedEnemyKinds.h"

#include "game/combat/EnemyKinds.h"
#include "game/combat/EnemyName.h"

namespace game {

ShippedEnemyKinds::ShippedEnemyKinds(EnemyTemplates& registry) {
  EnemyTemplates shipped;
  RegisterEnemyKinds(shipped);
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    if (const EnemyKind* k = shipped.Find(kind)) {
      scoped_.emplace_back(kind, *k, registry);
    }
  }
}

}  // namespace game
