// The base of the ability effect objects: the explosions a death bomb or a
// crew grenade leaves behind. Each carries the particle effect its pool plays
// when it shows the object, and the explosions share one mechanism here: a
// trigger circle that grows while the blast spreads and hurts the ordinary
// enemies it reaches.
//
// Growth: when the object is shown the circle is switched on at its start
// radius and a tween (out-cubic) widens it to its end radius; when the tween
// ends the circle is switched off, so only enemies reached while it grows are
// hurt, each once (a contact begins once). Hiding the object kills the tween,
// so a copy handed out again never inherits an old growth.
//
// Hurting: only colliders tagged "Enemy" whose parent carries a BaseEnemy
// count (the enemies' hit children); bosses and boosters carry other tags.
// The hit is round(percent × base), halves to even, never critical. An enemy
// killed here dies the ordinary way, inside the physics step, and its death
// may show another explosion from the same pool at once: nothing here holds
// state across that call, and the pool hands out a different copy.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class ParticleEffect;
}  // namespace engine

namespace game {

class BaseFx : public engine::Component {
 public:
  // The visible effect, played by the pool when the object is shown.
  engine::ParticleEffect* fx = nullptr;

  // Seconds the effect's main module runs; 0 without an effect.
  float FxDuration() const;

 protected:
  BaseFx() = default;

  void OnCreate() override;
  void OnDisable() override;

  // Switches the circle on at startSize and grows it to endSize over
  // duration; it goes off at the end. With no collider given, the object's
  // own circle is taken (and kept in `collider`).
  void StartGrowth(engine::CircleCollider2D*& collider, float startSize, float endSize, float duration);
  // The ordinary enemy behind an "Enemy" collider takes round(percentDamage × base), not critical.
  static void HurtEnemy(const engine::Collider2D& other, float percentDamage, std::optional<int> base);

 private:
  engine::Tween growth_;
};

}  // namespace game
