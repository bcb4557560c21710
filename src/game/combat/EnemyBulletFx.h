// The enemies' projectile kinds: the index of an enemy bullet template in the
// shared enemy bullet pool and of its impact effect in the enemy impact pool.
#pragma once

namespace game {

enum class EnemyBulletFx : int { BatCreep = 0, SpiderCreep2 = 1 };

inline constexpr int kEnemyBulletFxCount = 2;

}  // namespace game
