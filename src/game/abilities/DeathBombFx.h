// The explosion a dying enemy leaves when the DeathBomb ability is taken
// (shown through the ability effect pool at the enemy's position). Its circle
// grows as BaseFx describes and hurts each ordinary enemy it reaches by a
// share of the train gun's present damage, with every damage ability taken so
// far; without a mounted gun it hurts nobody. Enemies it kills die like any
// other, so with DeathBomb taken explosions chain through a packed group.
#pragma once

#include "game/abilities/BaseFx.h"

namespace game {

class DeathBombFx : public BaseFx {
 public:
  float startSizeCollider = 0.0f;  // radius when the explosion starts
  float endSizeCollider = 0.0f;    // radius it grows to
  float scaleDuration = 0.0f;      // seconds of growth
  float percentDamage = 1.0f;      // share of the gun's damage each enemy takes

  engine::CircleCollider2D* CircleCollider() const { return circleCollider; }
  void SetCircleCollider(engine::CircleCollider2D* collider) { circleCollider = collider; }

  // The base the share is taken of: the train gun's current damage, when a gun is mounted.
  static std::optional<int> DamageBase();

  void OnTriggerEnter(engine::Collider2D& other) override;

 protected:
  void OnEnable() override;

 private:
  engine::CircleCollider2D* circleCollider = nullptr;
};

}  // namespace game
