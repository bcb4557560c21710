// The explosion where a driver's grenade lands: the crew impact effect of the
// grenade carries it (which template does is scene data). It grows and hurts
// exactly as the death bomb does, by a share of the driver's grenadeDamage;
// with no driver in the level it hurts nobody.
#pragma once

#include "game/abilities/BaseFx.h"

namespace game {

class GrenadeImpactFx : public BaseFx {
 public:
  float startSizeCollider = 0.0f;  // radius when the explosion starts
  float endSizeCollider = 0.0f;    // radius it grows to
  float scaleDuration = 0.0f;      // seconds of growth
  float percentDamage = 1.0f;      // share of the grenade's damage each enemy takes

  engine::CircleCollider2D* CircleCollider() const { return circleCollider; }
  void SetCircleCollider(engine::CircleCollider2D* collider) { circleCollider = collider; }

  // The base the share is taken of: the driver's grenadeDamage, when the driver has joined.
  static std::optional<int> DamageBase();

  void OnTriggerEnter(engine::Collider2D& other) override;

 protected:
  void OnEnable() override;

 private:
  engine::CircleCollider2D* circleCollider = nullptr;
};

}  // namespace game
