// The four ordinary enemy kinds as template classes, and the geometry they
// share.
//
// RegisterEnemyKinds puts each kind class into the template registry under
// its kind number: the component the template root carries, the hit child's
// component, and a dress step that copies the kind's own scene values and
// adds the points only that kind has (the bite foot, the blast head, the
// muzzle) as children of the root at their local positions. Call it before
// building a scene that spawns enemies.
//
// The helpers below are the parts of the behaviour both kinds of a family
// use: the melee kinds' choice of target (train side or trail, by spawn
// point), the ranged kinds' firing point around the train and the circuit of
// spawn points they walk, and whether the train stands before a gate (the
// ground kinds then attack in place). They read the train, the spawner and
// the level through their Instance lookups, as the kinds do, and draw from
// the scene's generator.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/combat/EnemyTemplates.h"
#include "game/util/Direction.h"

namespace engine {
class Random;
}

namespace game {

class BaseEnemy;

// Registers MeleeGroundEnemy (1), RangedGroundEnemy (2), RangedFlyEnemy (3) and Melee_Marrowick (5).
void RegisterEnemyKinds(EnemyTemplates& registry = EnemyTemplates::Registry());

// The melee kinds treat spawn points up to this one as the train's side.
inline constexpr int kLastSideSpawnIndex = 3;
// The skeleton leans toward its target by the aim angle over this.
inline constexpr float kMeleeTiltDivisor = 2.5f;

// Random offsets of a melee target: x and y ranges, each (min, max).
struct MeleeOffsetRanges {
  engine::Vector2 xSide;
  engine::Vector2 ySide;
  engine::Vector2 xTrail;
  engine::Vector2 yTrail;
};

// Picks where a melee enemy heads: on the train's side (spawnIndex <= 3) the
// train object itself with a side offset, otherwise the train's attack point
// (left in attackTrain by the activation) with a trail offset; then leans the
// skeleton toward that point. Sets attackTrain and offsetTrain.
void ChooseMeleeTarget(BaseEnemy& enemy, const MeleeOffsetRanges& ranges);
// attackTrain + offsetTrain as a world point (the enemy's own position without a target).
engine::Vector3 MeleeTargetPoint(const BaseEnemy& enemy);

// The unit direction from the train to spawn point spawnIndex, scaled by
// attackRange, plus a random point of the disc of radius moveRange, taken
// from the train's attack point's local space to the world.
engine::Vector3 RangedFiringPoint(int spawnIndex, float attackRange, float moveRange, engine::Random& random);
// The entry of the circuit after `current`; the first one when `current` is
// the last or not in it (and `current` itself for an empty circuit).
int NextHourPos(const std::vector<int>& hourPosLoop, int current);
// The angle in degrees of the line from `from` to `to` (atan2 of y over x).
float AimAngleDegrees(const engine::Vector3& from, const engine::Vector3& to);
// A unit direction from `from` to `to`, or zero when they are closer than kMinDirectionLength.
engine::Vector3 DirectionOrZero(const engine::Vector3& from, const engine::Vector3& to);
// True while the level's train stands before a gate (false without a level):
// the ground kinds then attack in place.
bool IsTrainBeforeGate();

}  // namespace game
