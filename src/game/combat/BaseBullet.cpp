/*
 * Drives a straight bullet through its fixed steps and turns its contacts into rolled damage.
 * Enabling resets the body and raises isCanMove, each fixed step then writes the velocity, and
 * disabling stops both flight and routines. On a contact the boundary check runs before the
 * derived kind's OnHit, which can use HurtTarget to roll one hit and pass it to an enemy or boss.
 * The body pointer is looked up on demand and may stay null, in which case no flight is driven.
 */
#include "game/combat/BaseBullet.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/BaseEnemy.h"
#include "game/util/RoundHalfEven.h"

namespace game {

void BaseBullet::TakeBody() {
  if (rb == nullptr) {
    rb = Object().GetComponent<engine::Rigidbody2D>();
  }
}

void BaseBullet::OnCreate() { TakeBody(); }

void BaseBullet::OnEnable() {
  TakeBody();
  // Clears the speed left from an earlier flight; after Move instead, it would lower isCanMove
  // again and leave the bullet undriven.
  StopMove();
  Move();
}

void BaseBullet::OnDisable() {
  StopMove();
  StopAllRoutines();
}

void BaseBullet::Move() {
  TakeBody();
  isCanMove = true;
}

void BaseBullet::StopMove() {
  isCanMove = false;
  if (rb != nullptr) {
    rb->SetVelocity({0.0f, 0.0f});
    rb->SetAngularVelocity(0.0f);
  }
}

void BaseBullet::PlayFx() {
  if (fx != nullptr) {
    fx->Play();
  }
}

void BaseBullet::OnFixedUpdate() {
  if (!IsStraight() || !isCanMove || rb == nullptr) {
    return;
  }
  // The right axis is read each step, so turning the bullet (a bounce) turns its course.
  const engine::Vector3 right = GetTransform().Rotation() * engine::Vector3{1.0f, 0.0f, 0.0f};
  // With dirBullet -1 and speedMove 8 the scale is -8, so the bullet flies against its right axis.
  const float scale = static_cast<float>(dirBullet) * speedMove;
  rb->SetVelocity({right.x * scale, right.y * scale});
}

bool BaseBullet::CanHitCrit(float critPercent, engine::Random& random) {
  const int whole = static_cast<int>(critPercent);
  const float fraction = critPercent - static_cast<float>(whole);
  const int roll = random.Range(1, 100);  // 1..99
  if (fraction == 0.0f) {
    return roll <= whole;
  }
  // For 12.5 the roll must be 12 or less and the second draw 0.5 or less. The second draw is taken
  // only when the first test passes, so the number of draws used up varies from hit to hit.
  return roll <= whole && random.Value() <= fraction;
}

int BaseBullet::DameWithCrit() {
  // A zero chance returns before any draw, leaving the generator's sequence untouched.
  if (critPercent == 0.0f || !CanHitCrit(critPercent, GetScene().GetRandom())) {
    isHasCrit = false;
    return damage;
  }
  isHasCrit = true;
  // Damage 20 with damageCritPercent 0.5 gives 20 + 10 = 30.
  return damage + ShareOfDamage(damage, damageCritPercent);
}

int BaseBullet::ShareOfDamage(int damage, float fraction) {
  const float share = static_cast<float>(damage) * fraction;
  return RoundHalfEven(static_cast<double>(share));
}

void BaseBullet::SetInfo(int newDamage) { damage = newDamage; }

void BaseBullet::SetInfo(int newDamage, float newCritPercent, float newDamageCritPercent) {
  damage = newDamage;
  critPercent = newCritPercent;
  damageCritPercent = newDamageCritPercent;
}

void BaseBullet::UpdateBouncingBulletAbility(const BouncingBullet& b) {
  // The share is taken from the already changed damage, so repeated calls compound: 0.1 takes 20
  // to 22, then 22 to 24.
  damage += ShareOfDamage(damage, b.baseDamagePercent);
}

void BaseBullet::UpdatePiercingshotAbility(const Piercingshot& p) {
  damage += ShareOfDamage(damage, p.baseDamagePercentAfterPier);
}

bool BaseBullet::IsEnemyOrBoss(const engine::Collider2D& other) {
  return other.CompareTag("Enemy") || other.CompareTag("Boss");
}

void BaseBullet::HurtTarget(const engine::Collider2D& other) {
  if (other.CompareTag("Enemy")) {
    engine::SceneObject* parent = other.Object().Parent();
    if (BaseEnemy* enemy = parent != nullptr ? parent->GetComponent<BaseEnemy>() : nullptr) {
      // Rolled into a local first because DameWithCrit sets isHasCrit; inside the call's argument
      // list the order of the two would not be fixed.
      const int hit = DameWithCrit();
      enemy->TakeDamage(hit, isHasCrit);
    }
  } else if (other.CompareTag("Boss")) {
    if (BaseBoss* boss = other.Object().GetComponent<BaseBoss>()) {
      const int hit = DameWithCrit();
      boss->TakeDamage(hit, isHasCrit);
    }
  }
}

void BaseBullet::Hide() { Object().SetActive(false); }

void BaseBullet::OnTriggerEnter(engine::Collider2D& other) {
  // The edge of the play field comes first; the kind's own checks still run,
  // and none of them matches a boundary's tag.
  if (other.CompareTag("BoundaryDestroy") || other.CompareTag("Boundary")) {
    Hide();
  }
  OnHit(other);
}

}  // namespace game
