/*
 * Fills the registry with one EnemyKind per ordinary enemy and supplies the aiming maths those
 * enemies share. KindOf packs a component factory, an optional hit-child factory and a dress
 * function into type-erased callbacks; they run later, when EnemyTemplates::BuildTemplate builds a
 * root, not at registration. The Dress functions layer by family, so a concrete kind calls the
 * shared one and adds its own fields. The targeting helpers hold no state: they look up the train,
 * spawner and level on each call and cope with any of them being absent.
 */
#include "game/combat/EnemyKinds.h"

#include <cmath>
#include <type_traits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/ChildEnemy.h"
#include "game/combat/EnemyName.h"
#include "game/combat/MeleeGroundEnemy.h"
#include "game/combat/Melee_Marrowick.h"
#include "game/combat/RangedEnemy.h"
#include "game/combat/RangedFlyEnemy.h"
#include "game/combat/RangedGroundEnemy.h"
#include "game/flow/SceneData.h"
#include "game/level/EnemySpawner.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"

namespace game {

namespace {

// Creates an empty child under root and returns its transform. The enemy keeps a plain pointer to
// it, so the point has to live as long as the enemy. The position is local, so the root's scale
// applies to it.
engine::Transform& AddPoint(engine::SceneObject& root, const char* name, const engine::Vector3& localPosition) {
  engine::SceneObject& point = root.GetScene().CreateObject(name, &root);
  point.GetTransform().SetLocalPosition(localPosition);
  return point.GetTransform();
}

float RandomIn(engine::Random& random, const engine::Vector2& range) { return random.Range(range.x, range.y); }

// A kind whose template root carries Kind and, when Child is not void, whose
// hit child carries Child; `dress` copies the kind's own scene values.
template <typename Kind, typename Child = void>
EnemyKind KindOf(void (*dress)(Kind& enemy, const EnemyKindSceneValues& values)) {
  EnemyKind kind;
  kind.addKind = [](engine::SceneObject& root) -> BaseEnemy& { return root.AddComponent<Kind>(); };
  // With Child left void, addChild stays empty and BuildTemplate falls back to a plain ChildEnemy.
  if constexpr (!std::is_void_v<Child>) {
    kind.addChild = [](engine::SceneObject& hit) -> ChildEnemy& { return hit.AddComponent<Child>(); };
  }
  // The downcast holds because BuildTemplate passes dress the very component that this EnemyKind's
  // addKind created. Pairing the dress of one kind with the factory of another would break it.
  kind.dress = [dress](BaseEnemy& enemy, const EnemyTemplateSceneData& data) {
    dress(static_cast<Kind&>(enemy), data.kindValues);
  };
  return kind;
}

// The target ranges both melee kinds read (they share no base class beyond BaseEnemy).
template <typename Melee>
void DressMeleeRanges(Melee& melee, const EnemyKindSceneValues& v) {
  melee.minMaxXOffsetSide = v.minMaxXOffsetSide;
  melee.minMaxYOffsetSide = v.minMaxYOffsetSide;
  melee.minMaxXOffsetTrail = v.minMaxXOffsetTrail;
  melee.minMaxYOffsetTrail = v.minMaxYOffsetTrail;
}

// Shared part of both ranged kinds. The effect is a parameter because it is the one value here
// that comes from code and not from the scene data.
void DressRanged(RangedEnemy& ranged, const EnemyKindSceneValues& v, EnemyBulletFx bulletFx) {
  ranged.enemyBulletFx = bulletFx;
  ranged.spawnBulletPos = &AddPoint(ranged.Object(), "SpawnBulletPos", v.spawnBulletPos);
  ranged.hourPosLoop = v.hourPosLoop;
  ranged.attackDurrationTime = v.attackDurrationTime;
  ranged.delayAttackTime = v.delayAttackTime;
  ranged.moveDurrationTime = v.moveDurrationTime;
  ranged.attackRange = v.attackRange;
  ranged.moveRange = v.moveRange;
}

// Runs after BuildTemplate has set the common fields, so it fills in only what this kind adds.
void DressMeleeGround(MeleeGroundEnemy& melee, const EnemyKindSceneValues& v) {
  melee.footTransform = &AddPoint(melee.Object(), "Foot", v.footPos);
  melee.enemyMeleeAttackFx = EnemyMeleeAttackFx::SpiderCreep1;
  melee.attackNotMoveAnim = v.attackNotMoveAnim;
  melee.minBackwardX = v.minBackwardX;
  melee.maxBackwardX = v.maxBackwardX;
  melee.minForwardX = v.minForwardX;
  melee.maxPercentForwardX = v.maxPercentForwardX;
  melee.delayToAttack = v.delayToAttack;
  DressMeleeRanges(melee, v);
}

void DressMarrowick(Melee_Marrowick& marrowick, const EnemyKindSceneValues& v) {
  marrowick.enemyMeleeAttackFx = EnemyMeleeAttackFx::Marrowick;
  marrowick.headTrainsform = &AddPoint(marrowick.Object(), "Head", v.headPos);
  DressMeleeRanges(marrowick, v);
}

void DressRangedGround(RangedGroundEnemy& ranged, const EnemyKindSceneValues& v) {
  DressRanged(ranged, v, EnemyBulletFx::SpiderCreep2);
  ranged.attack2Anim = v.attack2Anim;
  ranged.posHighest = v.posHighest;
}

void DressRangedFly(RangedFlyEnemy& ranged, const EnemyKindSceneValues& v) {
  DressRanged(ranged, v, EnemyBulletFx::BatCreep);
}

}  // namespace

// Registering again replaces the earlier entries. Scenes already built are unaffected, since
// BuildEnemyObjects copies each kind into its prefab.
void RegisterEnemyKinds(EnemyTemplates& registry) {
  registry.Register(static_cast<int>(EnemyName::SpiderCreep1),
                    KindOf<MeleeGroundEnemy, ChildMeleeGround>(DressMeleeGround));
  registry.Register(static_cast<int>(EnemyName::SpiderCreep2), KindOf<RangedGroundEnemy>(DressRangedGround));
  registry.Register(static_cast<int>(EnemyName::BatCreep), KindOf<RangedFlyEnemy, ChildRangedFly>(DressRangedFly));
  registry.Register(static_cast<int>(EnemyName::Marrowick), KindOf<Melee_Marrowick>(DressMarrowick));
}

// The enemy needs its spawnIndex set before this call, as that alone selects side or trail: index
// 3 takes the side ranges, index 4 the trail ranges.
void ChooseMeleeTarget(BaseEnemy& enemy, const MeleeOffsetRanges& ranges) {
  engine::Random& random = enemy.GetScene().GetRandom();
  TrainController* train = TrainController::InstanceIfAny();
  if (enemy.spawnIndex <= kLastSideSpawnIndex) {
    if (train != nullptr) {
      enemy.attackTrain = &train->GetTransform();
    }
    // Both draws are made in x, y order so a seed gives one offset whatever the kind.
    const float x = RandomIn(random, ranges.xSide);
    const float y = RandomIn(random, ranges.ySide);
    enemy.offsetTrain = {x, y, 0.0f};
  } else {
    // Without a train or attack point, attackTrain keeps whatever it held, and the new offset is
    // applied to that.
    if (train != nullptr && train->attackPoint != nullptr) {
      enemy.attackTrain = train->attackPoint;
    }
    const float x = RandomIn(random, ranges.xTrail);
    const float y = RandomIn(random, ranges.yTrail);
    enemy.offsetTrain = {x, y, 0.0f};
  }
  // The lean has to follow the target choice, because MeleeTargetPoint reads the attackTrain and
  // offsetTrain set above. With no target the direction is zero, atan2(0, 0) gives 0 and the body
  // stands level.
  if (enemy.skeleton != nullptr) {
    const engine::Vector3 direction = DirectionOrZero(enemy.GetTransform().Position(), MeleeTargetPoint(enemy));
    const float angle = std::atan2(direction.y, direction.x) * engine::kRadToDeg;
    engine::Transform& body = enemy.skeleton->GetTransform();
    // Only z changes, so x and y rotation survive. A target straight above gives 90 degrees and a
    // lean of 90 / 2.5 = 36; one straight to the left gives 180 and a lean of 72.
    engine::Vector3 euler = body.LocalEulerAngles();
    euler.z = angle / kMeleeTiltDivisor;
    body.SetLocalEulerAngles(euler);
  }
}

engine::Vector3 MeleeTargetPoint(const BaseEnemy& enemy) {
  if (enemy.attackTrain == nullptr) {
    return enemy.GetTransform().Position();
  }
  return enemy.attackTrain->Position() + enemy.offsetTrain;
}

// A missing train or spawner counts as the origin. If both positions coincide the direction is
// zero, and the result is just a random point of the moveRange disc.
engine::Vector3 RangedFiringPoint(int spawnIndex, float attackRange, float moveRange, engine::Random& random) {
  const TrainController* train = TrainController::InstanceIfAny();
  const EnemySpawner* spawner = EnemySpawner::InstanceIfAny();
  const engine::Vector3 trainPos = train != nullptr ? train->GetTransform().Position() : engine::Vector3{};
  const engine::Vector3 spawnPos = spawner != nullptr ? spawner->SpawnPosition(spawnIndex) : engine::Vector3{};
  const engine::Vector3 d = DirectionOrZero(trainPos, spawnPos);
  const engine::Vector2 u = random.InsideUnitCircle();
  // The scatter is in x and y only. With the spawn point straight to the right, attackRange 5 and
  // moveRange 1, local x falls within 4 to 6 and y within -1 to 1.
  const engine::Vector3 local{d.x * attackRange + u.x * moveRange, d.y * attackRange + u.y * moveRange,
                              d.z * attackRange};
  if (train == nullptr || train->attackPoint == nullptr) {
    return trainPos + local;
  }
  // TransformPoint applies the attack point's own position, rotation and scale, so the ranges turn
  // and stretch with it. The fallback above is a plain world offset.
  return train->attackPoint->TransformPoint(local);
}

int NextHourPos(const std::vector<int>& hourPosLoop, int current) {
  if (hourPosLoop.empty()) {
    return current;
  }
  // The loop stops one short of the end so that i + 1 stays in range; the last entry falls through
  // to the front. For {4, 6, 8}, 4 leads to 6, 8 leads back to 4, and an unlisted 5 also leads to
  // 4. With repeated entries the first match decides.
  for (std::size_t i = 0; i + 1 < hourPosLoop.size(); ++i) {
    if (hourPosLoop[i] == current) {
      return hourPosLoop[i + 1];
    }
  }
  return hourPosLoop.front();
}

// The result lies between -180 and 180, with 0 pointing along +x; z is ignored and equal points
// give 0.
float AimAngleDegrees(const engine::Vector3& from, const engine::Vector3& to) {
  return std::atan2(to.y - from.y, to.x - from.x) * engine::kRadToDeg;
}

engine::Vector3 DirectionOrZero(const engine::Vector3& from, const engine::Vector3& to) {
  const engine::Vector3 delta = to - from;
  // The length is measured once and handed to the two-argument overload, which holds the
  // short-distance rule.
  const float length = delta.Magnitude();
  return DirectionOrZero(delta, length);
}

bool IsTrainBeforeGate() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  return level != nullptr && level->isTrainMovedToBeforeGate;
}

}  // namespace game
