// The melee hit effects: the index of a bite or blast effect in the shared
// melee-attack effect pool (ObjectPooling::enemyMeleeAttackFxPooling).
#pragma once

namespace game {

enum class EnemyMeleeAttackFx : int { SpiderCreep1 = 0, Marrowick = 1 };

inline constexpr int kEnemyMeleeAttackFxCount = 2;

}  // namespace game
