/*
 * Sends a shot to the bullet pool of its index, passing position, damage and crit values on as
 * given, with or without a rotation. When SubPoolFor returns null, nothing is fired.
 */
#include "game/combat/EnemyBulletActivePooling.h"

namespace game {

void EnemyBulletActivePooling::Show(int index, const engine::Vector3& pos, int damage, float critPercent,
                                    float damageCritPercent) {
  if (BulletActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, damage, critPercent, damageCritPercent);
  }
}

void EnemyBulletActivePooling::Show(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees,
                                    int damage, float critPercent, float damageCritPercent) {
  if (BulletActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, rotEulerDegrees, damage, critPercent, damageCritPercent);
  }
}

}  // namespace game
