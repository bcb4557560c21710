// The component on an enemy's hit child: the child carries the trigger
// collider tagged "Enemy" that bullets and ability effects touch, and this
// forwards the collider's contacts to the enemy it belongs to. Hitters find
// the enemy through the collider's parent (or baseEnemy here).
//
// ChildMeleeGround and ChildRangedFly are the variants the melee ground and
// flying templates carry; they add nothing, and live here with their base.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BaseEnemy;

class ChildEnemy : public engine::Component {
 public:
  BaseEnemy* baseEnemy = nullptr;

  void OnTriggerEnter(engine::Collider2D& other) override;
  void OnTriggerExit(engine::Collider2D& other) override;
};

class ChildMeleeGround : public ChildEnemy {};

class ChildRangedFly : public ChildEnemy {};

}  // namespace game
