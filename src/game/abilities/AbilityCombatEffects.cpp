/*
 * Applies taken abilities to bullet hits and enemy deaths by matching the taken list against the
 * catalogue's effect lists. Both functions read the current list on each call and keep no state,
 * so a newly taken ability counts from the next hit or death.
 */
#include "game/abilities/AbilityCombatEffects.h"

#include <algorithm>
#include <optional>

#include "game/abilities/AbilitiesFxPooling.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityFxType.h"
#include "game/combat/BaseBullet.h"
#include "game/util/ObjectPooling.h"

namespace game::AbilityCombatEffects {

namespace {

bool Contains(const std::vector<AbilityType>& list, AbilityType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

void BulletHitEnemy(const AbilityData& abilityData, const Taken& taken, BaseBullet& bullet) {
  const auto& onHit = abilityData.effectOnHitEnemyAbilities;
  const bool isAnyTaken =
      std::any_of(taken.begin(), taken.end(), [&onHit](const auto& t) { return Contains(onHit, t.first); });
  // The bullet is hidden here only when nothing taken is on-hit. With AttackBoost and Piercingshot
  // taken, it is not hidden, and only the piercing update runs.
  if (!isAnyTaken) {
    bullet.Hide();
    return;
  }
  // The same record at every level: only whether it was taken matters.
  for (const auto& [type, level] : taken) {
    if (!Contains(onHit, type)) {
      continue;
    }
    if (type == AbilityType::BouncingBullet) {
      bullet.UpdateBouncingBulletAbility(abilityData.bouncingBullet);
    } else if (type == AbilityType::Piercingshot) {
      bullet.UpdatePiercingshotAbility(abilityData.piercingshot);
    }
  }
}

void EnemyDeath(const AbilityData& abilityData, const Taken& taken, const engine::Vector3& enemyPos) {
  const ObjectPooling* pools = ObjectPooling::InstanceIfAny();
  AbilitiesFxPooling* effects = pools != nullptr ? pools->abilitiesFxPooling : nullptr;
  if (effects == nullptr) {
    return;
  }
  // The level is not used, so an ability at level 3 still shows one effect per death.
  for (const auto& [type, level] : taken) {
    if (!Contains(abilityData.effectOnEnemyDeathAbilities, type)) {
      continue;
    }
    // An on-death ability finds its effect object by its own name.
    if (const std::optional<AbilityFxType> fx = AbilityFxTypeByName(AbilityTypeName(type))) {
      effects->Show(*fx, enemyPos);
    }
  }
}

}  // namespace game::AbilityCombatEffects
