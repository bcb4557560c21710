// The abilities that act in the fight itself: on a train-gun bullet's hit
// (bouncing, piercing) and on an ordinary enemy's death (the explosions and
// other on-death effects, shown from the ability effect pools).
//
// Both walk the taken abilities in the order first taken and allocate
// nothing, since they run on every hit and every death.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/abilities/AbilityType.h"

namespace game {

class BaseBullet;
struct AbilityData;

namespace AbilityCombatEffects {

using Taken = std::vector<std::pair<AbilityType, int>>;

// A train-gun bullet damaged an enemy: with no on-hit ability taken it
// hides, else each taken on-hit ability runs on it in the order taken.
void BulletHitEnemy(const AbilityData& data, const Taken& taken, BaseBullet& bullet);
// An ordinary enemy died there: each taken on-death ability shows its effect.
void EnemyDeath(const AbilityData& data, const Taken& taken, const engine::Vector3& enemyPos);

}  // namespace AbilityCombatEffects

}  // namespace game
