/*
 * Passes trigger enter and exit contacts on to baseEnemy, and drops them while that pointer is
 * null.
 */
#include "game/combat/ChildEnemy.h"

#include "game/combat/BaseEnemy.h"

namespace game {

void ChildEnemy::OnTriggerEnter(engine::Collider2D& other) {
  if (baseEnemy != nullptr) {
    baseEnemy->TriggerEnter(other);
  }
}

void ChildEnemy::OnTriggerExit(engine::Collider2D& other) {
  if (baseEnemy != nullptr) {
    baseEnemy->TriggerExit(other);
  }
}

}  // namespace game
