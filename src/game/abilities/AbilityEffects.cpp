/*
 * Turns a taken ability into changes on the train and its gun. Execute first checks that the type
 * is listed as immediate, then finds the train and reaches the gun through it, so without a train
 * both are null. Changes to the firing period go through ApplyShootDurationPercent, which uses
 * MinShootDuration as its floor.
 */
#include "game/abilities/AbilityEffects.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"
#include "game/abilities/AbilityData.h"
#include "game/combat/BaseGun.h"
#include "game/train/TrainController.h"

namespace game::AbilityEffects {

namespace {

// Above the Fire event's own time, so float sums of frame deltas that end the
// wait a hair early still let the animation reach the event.
constexpr float kFireFloorMargin = 0.01f;

void ApplyShootDurationPercent(BaseGun& gun, float percent) {
  // The old period must be read before the change, as it caps the floor. With Fire at 0.10 s the
  // minimum is 0.11: a period going from 0.20 to 0.08 ends at 0.11, while one going from 0.09 to
  // 0.07 goes back to 0.09.
  const float before = gun.currentInfo.shootDuration;
  gun.ChangeShootDurationPercent(percent);
  // Never below the floor by an ability; a period already under it (the gun's own data) is left as it was.
  const float floor = std::min(MinShootDuration(gun), before);
  gun.currentInfo.shootDuration = std::max(gun.currentInfo.shootDuration, floor);
}

}  // namespace

float MinShootDuration(const BaseGun& gun) {
  const auto& data = gun.currentInfo.dataAsset;
  const engine::AnimationData* shoot = data != nullptr ? data->FindAnimation(gun.shootAnim) : nullptr;
  if (shoot == nullptr) {
    // Zero means no known limit: with no skeleton data, animation or Fire event, the clamp leaves
    // any positive period alone.
    return 0.0f;
  }
  // The first event with the matching name decides; later ones are not looked at.
  for (const engine::EventData& event : shoot->events) {
    if (event.name == BaseGun::kFireEvent) {
      return event.time + kFireFloorMargin;
    }
  }
  return 0.0f;
}

void Execute(const AbilityData& abilityData, AbilityType type, int abilityLevel) {
  const auto& immediate = abilityData.effectImmediateAbilities;
  if (std::find(immediate.begin(), immediate.end(), type) == immediate.end()) {
    return;
  }
  TrainController* train = TrainController::InstanceIfAny();
  BaseGun* gun = train != nullptr ? train->Gun() : nullptr;
  // Clamps at both ends: with three entries, level 1 reads index 0, level 5 reads index 2, and
  // level 0 also reads index 0. The count must not be zero, since count - 1 would wrap, which is
  // why callers test for an empty list first.
  const auto levelIndex = [abilityLevel](std::size_t count) {
    return std::min(static_cast<std::size_t>(std::max(abilityLevel - 1, 0)), count - 1);
  };
  switch (type) {
    case AbilityType::Multishot: {
      const auto& levels = abilityData.multishot.shootAndDamagelevels;
      if (gun != nullptr && !levels.empty()) {
        const ShootAndDamage& e = levels[levelIndex(levels.size())];
        gun->ChangeBaseDamagePercent(e.baseDamagePercent);
        ApplyShootDurationPercent(*gun, e.shootDurrationPercent);
        // The count follows the real level, not the clamped index: level 1 passes 2, and level 5
        // passes 6 even if the list has three entries.
        gun->ChangeMultiShootCount(abilityLevel + 1);
      }
      break;
    }
    case AbilityType::DouBullet: {
      const auto& levels = abilityData.douBullet.baseDamagePercentLevels;
      if (gun != nullptr && !levels.empty()) {
        // Only the entry for the level just reached is applied, not the sum of the earlier ones.
        gun->ChangeBaseDamagePercent(levels[levelIndex(levels.size())]);
        gun->ChangeDouBulletCount(abilityLevel + 1);
      }
      break;
    }
    case AbilityType::DiagonalBullet:
      if (gun != nullptr) {
        // There is no per-level list here, so every take applies the same record.
        const DiagonalBullet& d = abilityData.diagonalBullet;
        gun->ChangeBaseDamagePercent(d.baseDamagePercent);
        gun->ChangeDiagonalBulletCount(d.bulletCount, d.angleOffset);
      }
      break;
    case AbilityType::AttackBoost:
      if (gun != nullptr) {
        gun->ChangeBaseDamagePercent(abilityData.attackBoost.baseDamagePercent);
      }
      break;
    case AbilityType::CriticalMaster:
      if (gun != nullptr) {
        gun->ChangeCritPercent(abilityData.criticalMaster.critPercent);
        gun->ChangeDamageCritPercent(abilityData.criticalMaster.damageCritPercent);
      }
      break;
    case AbilityType::AttackSpeedBoost:
      if (gun != nullptr) {
        ApplyShootDurationPercent(*gun, abilityData.attackSpeedBoost.shootDurrationPercent);
      }
      break;
    // Heal and HpBoost need only the train, so they still work when it has no gun.
    case AbilityType::Heal:
      if (train != nullptr) {
        train->RestoreHp(abilityData.heal.restoreHpPercent);
      }
      break;
    case AbilityType::HpBoost:
      if (train != nullptr) {
        train->ChangeBaseHp(abilityData.hpBoost.baseMaxHp);
      }
      break;
    default:
      break;
  }
}

}  // namespace game::AbilityEffects
