/*
 * Holds the ability catalogue and the level of each ability taken so far, and answers lookups by
 * walking those lists. SetCatalogue has to come before GatherAbilitiesPossible, which flattens the
 * groups into one list. Pointers and references handed out by the group lookups point into the
 * catalogue held here, so they last only until it is replaced.
 */
#include "game/abilities/AbilityRegistry.h"

#include <algorithm>

namespace game {

void AbilityRegistry::SetCatalogue(const AbilityCatalogue& catalogue) {
  abilityData = catalogue.abilityData;
  abilityBorder = catalogue.abilityBorder;
  defaultGens = catalogue.defaultGens;
}

void AbilityRegistry::GatherAbilitiesPossible() {
  abilitiesPossible.clear();
  for (const AbilityGen& gen : abilityData.abilityGens) {
    abilitiesPossible.insert(abilitiesPossible.end(), gen.abilities.begin(), gen.abilities.end());
  }
  // Room for a level's takes without growing during play.
  abilitiesChoosed.reserve(abilitiesPossible.size());
}

// Returns the level after this take: 1 the first time, 2 the second. No maximum is checked here.
int AbilityRegistry::Take(AbilityType abilityType) {
  const auto it = std::find_if(abilitiesChoosed.begin(), abilitiesChoosed.end(),
                               [abilityType](const auto& taken) { return taken.first == abilityType; });
  if (it != abilitiesChoosed.end()) {
    return ++it->second;
  }
  abilitiesChoosed.emplace_back(abilityType, 1);
  return 1;
}

std::vector<Ability> AbilityRegistry::GetListAbilityChoosed() const {
  std::vector<Ability> list;
  ForEachTaken([&list](const Ability& ability) { list.push_back(ability); });
  return list;
}

// A type found in no group also yields Bullets, so that answer alone does not prove membership.
AbilityGenType AbilityRegistry::AbilityGenTypeBy(AbilityType abilityType) const {
  for (const AbilityGen& gen : abilityData.abilityGens) {
    for (const Ability& ability : gen.abilities) {
      if (ability.abilityType == abilityType) {
        return gen.abilityGenType;
      }
    }
  }
  return AbilityGenType::Bullets;
}

const Ability* AbilityRegistry::GetAbilityBy(AbilityGenType gen, AbilityType abilityType) const {
  for (const Ability& ability : GroupAbilities(gen)) {
    if (ability.abilityType == abilityType) {
      return &ability;
    }
  }
  return nullptr;
}

// Level 0 means the ability has not been taken.
int AbilityRegistry::AbilityLevel(AbilityType abilityType) const {
  for (const auto& [type, level] : abilitiesChoosed) {
    if (type == abilityType) {
      return level;
    }
  }
  return 0;
}

const std::vector<Ability>& AbilityRegistry::GroupAbilities(int gen) const {
  static const std::vector<Ability> kNone;
  // The number is used as a position and not compared with abilityGenType, so the groups must be
  // listed in enum order. With five groups, 5 (kAllAbilityGens) gets the empty list.
  if (gen < 0 || gen >= GroupCount()) {
    return kNone;
  }
  return abilityData.abilityGens[static_cast<std::size_t>(gen)].abilities;
}

const std::vector<Ability>& AbilityRegistry::GroupAbilities(AbilityGenType gen) const {
  return GroupAbilities(static_cast<int>(gen));
}

}  // namespace game
