// The pool of floating damage numbers. ObjectPooling holds two: one for
// normal hits and one for critical hits (a bigger, brighter template).
// Copies are pre-created half a second after the scene starts (amount), so
// the first hits of a level build nothing.
#pragma once

#include "game/combat/DamageChild.h"
#include "game/util/GenericObjectActivePooling.h"

namespace game {

class DamageTextActivePooling : public GenericObjectActivePooling<DamageChild> {
 public:
  // How far to either side of the hit point a number may appear.
  static constexpr float kOffsetX = 0.3f;

  using GenericObjectActivePooling<DamageChild>::Show;

  int amount = 0;

  // "-<damage>" at (point.x ± 0.3, point.y + originOffsetY, point.z).
  void Show(const engine::Vector3& point, int damage, float originOffsetY);

 protected:
  void OnStart() override { SpawnAmount(amount); }
};

}  // namespace game
