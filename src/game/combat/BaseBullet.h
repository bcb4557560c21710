// The base of every projectile: a pooled object with a 2D body and a trigger
// collider, taken from its pool already aimed and loaded with its damage and
// critical values.
//
// Straight-flying kinds set the body's velocity every fixed step from their
// own right axis (times dirBullet and speedMove), so turning the bullet turns
// its course at the next step; thrown kinds leave the body to gravity. On a
// contact the kind decides by the collider's tag whom it hurts; hiding the
// object returns it to its pool, and showing it again starts from a fresh
// state (StopMove, then Move). Critical hits are rolled per hit from the
// scene's one seeded generator.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class ParticleEffect;
class Random;
class Rigidbody2D;
}  // namespace engine

namespace game {

struct BouncingBullet;
struct Piercingshot;

class BaseBullet : public engine::Component {
 public:
  engine::Rigidbody2D* rb = nullptr;
  int damage = 0;
  float critPercent = 0.0f;         // percent chance of a critical hit; 0 never rolls
  float damageCritPercent = 0.0f;   // extra damage of a critical hit, as a fraction of damage
  float speedMove = 0.0f;           // units per second of the straight-flying kinds
  bool isCanMove = false;           // the straight flight is driven this fixed step
  engine::ParticleEffect* fx = nullptr;  // trail or glow played when shown (optional)
  int dirBullet = 1;                // +1 or -1: straight flight along right * dirBullet
  bool isHasCrit = false;           // the last damage computed was a critical hit

  // Takes the body if missing and lets the straight flight run.
  virtual void Move();
  // No more driven flight; the body stands still.
  void StopMove();
  void PlayFx();

  // The critical roll: n = whole part, f = fractional part of critPercent.
  // r drawn in 1..99; critical when r <= n and, when f > 0, a second draw in [0, 1] <= f.
  static bool CanHitCrit(float critPercent, engine::Random& random);
  // The damage of one hit (rolls with the scene's generator); sets isHasCrit.
  int DameWithCrit();
  // round(damage x fraction), halves to even, with the product taken at the
  // fraction's own (float) precision: data fractions such as 0.1 are decimal,
  // and 25 x 0.1 is the exact half 2.5 (-> 2), which widening 0.1f to double
  // first would turn into 2.50000004 (-> 3).
  static int ShareOfDamage(int damage, float fraction);

  void SetInfo(int damage);
  void SetInfo(int damage, float critPercent, float damageCritPercent);

  // Called by the ability system after an enemy hit. The base only adds the damage.
  virtual void UpdateBouncingBulletAbility(const BouncingBullet& b);
  virtual void UpdatePiercingshotAbility(const Piercingshot& p);

  // Hides the bullet, which returns it to its pool.
  void Hide();

  void OnTriggerEnter(engine::Collider2D& other) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;

  // The kind's own reaction to a contact, after the boundary check.
  virtual void OnHit(engine::Collider2D& other) = 0;
  // Straight kinds drive the body along right * dirBullet * speedMove.
  virtual bool IsStraight() const { return true; }
  void TakeBody();
  // One rolled hit on the target of an "Enemy" collider (the enemy is the
  // collider's parent) or a "Boss" collider (the boss is on it); nothing for
  // other tags or when the component is missing.
  void HurtTarget(const engine::Collider2D& other);
  static bool IsEnemyOrBoss(const engine::Collider2D& other);
};

}  // namespace game
