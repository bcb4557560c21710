/*
 * Routes each shot to the sub-pool of its index, passing position, damage and critical values
 * through unchanged. A missing sub-pool makes the shot a silent no-op.
 */
#include "game/combat/PlayerBulletActivePooling.h"

namespace game {

void PlayerBulletActivePooling::Show(int index, const engine::Vector3& pos, int damage, float critPercent,
                                     float damageCritPercent) {
  if (BulletActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, damage, critPercent, damageCritPercent);
  }
}

// Differs from the overload above only in handing on a rotation, given as Euler angles in degrees.
void PlayerBulletActivePooling::Show(int index, const engine::Vector3& pos, const engine::Vector3& rotEulerDegrees,
                                     int damage, float critPercent, float damageCritPercent) {
  if (BulletActivePooling* sub = SubPoolFor(index)) {
    sub->Show(pos, rotEulerDegrees, damage, critPercent, damageCritPercent);
  }
}

// For callers that go on working with the bullet; they must check the result, since an index
// without a sub-pool yields null.
BaseBullet* PlayerBulletActivePooling::ShowAndReturn(int index, const engine::Vector3& pos,
                                                     const engine::Vector3& rotEulerDegrees, int damage,
                                                     float critPercent, float damageCritPercent) {
  BulletActivePooling* sub = SubPoolFor(index);
  return sub != nullptr ? sub->ShowAndReturn(pos, rotEulerDegrees, damage, critPercent, damageCritPercent) : nullptr;
}

}  // namespace game
