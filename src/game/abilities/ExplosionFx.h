// What every explosion effect shares: a circle that grows from a start to an
// end radius over a time, as BaseFx describes, and hurts each ordinary enemy
// it reaches by a share of a damage base. The kinds differ only in where the
// base comes from (DamageBaseNow); without one the explosion hurts nobody.
#pragma once

#include <optional>

#include "game/abilities/BaseFx.h"

namespace game {

class ExplosionFx : public BaseFx {
 public:
  float startSizeCollider = 0.0f;  // radius when the explosion starts
  float endSizeCollider = 0.0f;    // radius it grows to
  float scaleDuration = 0.0f;      // seconds of growth
  float percentDamage = 1.0f;      // share of the damage base each enemy takes

  engine::CircleCollider2D* CircleCollider() const { return circleCollider; }
  void SetCircleCollider(engine::CircleCollider2D* collider) { circleCollider = collider; }

  void OnTriggerEnter(engine::Collider2D& other) override;

 protected:
  void OnEnable() override;
  // The base at the moment the circle reaches an enemy, or none.
  virtual std::optional<int> DamageBaseNow() const = 0;

 private:
  engine::CircleCollider2D* circleCollider = nullptr;
};

}  // namespace game
