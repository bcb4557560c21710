/*
 * Hands out pooled bullets ready to fly. The public calls all go through Take, which gets a copy,
 * turns and places it, starts its trail and loads its damage; only ShowAndReturn gives the bullet
 * back to the caller.
 */
#include "game/combat/BulletActivePooling.h"

#include "engine/core/Transform.h"

namespace game {

BaseBullet* BulletActivePooling::Take(const engine::Vector3& point, const engine::Vector3* rot, int damage,
                                      float critPercent, float damageCritPercent) {
  // Taking activates the copy first, which runs its shown step (a fresh flight).
  BaseBullet* bullet = GetObjPossible();
  // Without a copy Show does nothing more and ShowAndReturn passes the null on.
  if (bullet == nullptr) {
    return nullptr;
  }
  engine::Transform& t = bullet->GetTransform();
  // Without a rotation the copy keeps the angles it already has.
  if (rot != nullptr) {
    t.SetEulerAngles(*rot);
  }
  t.SetPosition(point);
  // Started after placing, or a world-space trail would begin at the old spot.
  bullet->PlayFx();
  bullet->SetInfo(damage, critPercent, damageCritPercent);
  return bullet;
}

void BulletActivePooling::Show(const engine::Vector3& point, int damage, float critPercent, float damageCritPercent) {
  Take(point, nullptr, damage, critPercent, damageCritPercent);
}

void BulletActivePooling::Show(const engine::Vector3& point, const engine::Vector3& rot, int damage, float critPercent,
                               float damageCritPercent) {
  Take(point, &rot, damage, critPercent, damageCritPercent);
}

BaseBullet* BulletActivePooling::ShowAndReturn(const engine::Vector3& point, const engine::Vector3& rot, int damage,
                                               float critPercent, float damageCritPercent) {
  return Take(point, &rot, damage, critPercent, damageCritPercent);
}

}  // namespace game
