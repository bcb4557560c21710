/*
 * Picks the ability behind a gift card and keeps the bought ones until ApplyAll passes them to the
 * manager.
 */
#include "game/abilities/AbilityGifts.h"

#include "engine/core/Random.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityRegistry.h"
#include "game/train/TrainController.h"
#include "game/util/ListExtension.h"

namespace game {

// The registry is kept by address and must outlive this object.
AbilityGifts::AbilityGifts(const AbilityRegistry& registry) : registry_(&registry) {}

const Ability* AbilityGifts::GetRandomAbilityBy(AbilityGenType gen, engine::Random& random) const {
  if (gen == AbilityGenType::Healths) {
    const TrainController* train = TrainController::InstanceIfAny();
    // No train counts as full hit points. With the threshold at 0.7, a share of 0.7 gives HpBoost
    // and 0.69 gives Heal.
    const float percentHp = train != nullptr ? train->PercentHp() : 1.0f;
    const AbilityType type = percentHp >= minHpPercentShowHpBoost ? AbilityType::HpBoost : AbilityType::Heal;
    return registry_->GetAbilityBy(AbilityGenType::Healths, type);
  }
  const std::vector<Ability>& group = registry_->GroupAbilities(gen);
  return group.empty() ? nullptr : &ListExtension::GetRandom(group, random);
}

void AbilityGifts::ApplyAll(AbilitesSystem& abilities) {
  const bool isTwo = abilityGiftSelects.size() == 2;
  for (const AbilityType type : abilityGiftSelects) {
    abilities.ShowChoiceFeedback(isTwo ? kAllAbilityGens : static_cast<int>(registry_->AbilityGenTypeBy(type)));
    abilities.ChooseAbility(type);
  }
  // Emptied so that a second call applies nothing twice.
  abilityGiftSelects.clear();
}

}  // namespace game
