/*
 * Resolves what the bullet touches and redirects it between enemies. OnHit passes an enemy hit to
 * the ability system, which can call back into UpdateBouncingBulletAbility; that either aims the
 * bullet at another enemy or hides it. The bounce count and last target are cleared on disable, so
 * a reused copy starts afresh.
 */
#include "game/combat/Bullet.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/BouncingBullet.h"
#include "game/combat/BaseBooster.h"
#include "game/combat/BaseGun.h"
#include "game/combat/EnemyPooling.h"
#include "game/train/TrainController.h"
#include "game/util/EffectPools.h"

namespace game {

namespace {

void ShowGunImpact(const engine::Vector3& pos) {
  if (TrainController* train = TrainController::InstanceIfAny()) {
    if (BaseGun* gun = train->Gun()) {
      gun->ShowImpactFx(pos);
    }
  }
}

}  // namespace

void Bullet::OnEnable() {
  BaseBullet::OnEnable();
  bouncingBulletCount = 0;
}

void Bullet::OnDisable() {
  BaseBullet::OnDisable();
  oldEnemy = nullptr;
  bouncingBulletCount = 0;
}

void Bullet::OnHit(engine::Collider2D& other) {
  const engine::Vector3 pos = GetTransform().Position();
  if (IsEnemyOrBoss(other)) {
    ShowGunImpact(pos);
    HurtTarget(other);
    AbilitesSystem::Instance().ExecuteBulletHitEnemy(*this);
  } else if (other.CompareTag("Booster")) {
    if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance()) {
      effects->Show(MultiFxType::HitBooster, pos);
    }
    if (BaseBooster* booster = other.Object().GetComponent<BaseBooster>()) {
      // Rolled in its own statement so that isHasCrit is read afterwards; C++ leaves the order of
      // evaluating arguments open.
      const int hit = DameWithCrit();
      booster->TakeDamage(hit, isHasCrit);
    }
    Hide();
  }
}

void Bullet::UpdateBouncingBulletAbility(const BouncingBullet& b) {
  damage += ShareOfDamage(damage, b.baseDamagePercent);
  ++bouncingBulletCount;
  // The count is raised before this test, so with a bouncingCount of 3 the first two calls can
  // redirect the bullet and the third hides it.
  if (bouncingBulletCount < b.bouncingCount) {
    EnemyPooling* enemies = EnemyPooling::Instance();
    const engine::Vector3 pos = GetTransform().Position();
    if (engine::Transform* next = enemies != nullptr ? enemies->FindClosestEnemy(pos, oldEnemy) : nullptr) {
      oldEnemy = next;
      // Right axis from the new target towards the bullet, rotation about the
      // view axis only; with dirBullet -1 the next step flies at the target.
      const engine::Vector3 away = pos - next->Position();
      // A bullet at (0, 0) with its target at (3, 0) gets away = (-3, 0) and z = 180.
      const float z = std::atan2(away.y, away.x) * engine::kRadToDeg;
      GetTransform().SetEulerAngles({0.0f, 0.0f, z});
      return;
    }
  }
  Hide();
}

}  // namespace game
