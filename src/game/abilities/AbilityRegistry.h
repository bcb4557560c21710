// The ability catalogue of the running game and the registry of what was
// taken in this level.
//
// abilitiesPossible is every ability of every group in catalogue order,
// gathered when the catalogue is set (the reels hold it in this order);
// abilitiesChoosed keeps each taken ability with its level, in the order
// first taken, which is also the order the on-hit and on-death effects run
// in. Take only raises a level; the manager runs the effect that follows.
#pragma once

#include <utility>
#include <vector>

#include "game/abilities/Ability.h"
#include "game/abilities/AbilityData.h"

namespace game {

class AbilityRegistry {
 public:
  AbilityData abilityData;
  AbilityBorderData abilityBorder;
  std::vector<int> defaultGens;
  std::vector<Ability> abilitiesPossible;
  // Taken abilities and their levels, in the order first taken.
  std::vector<std::pair<AbilityType, int>> abilitiesChoosed;

  void SetCatalogue(const AbilityCatalogue& catalogue);
  // Gathers abilitiesPossible from the groups, and reserves the take list.
  void GatherAbilitiesPossible();
  // Level + 1 (1 on the first take); returns the new level.
  int Take(AbilityType abilityType);
  // The taken abilities in catalogue order (the pause screen's list).
  std::vector<Ability> GetListAbilityChoosed() const;
  // The same, read in place: `visit` gets each catalogue entry that is taken, in order.
  template <typename Visit>
  void ForEachTaken(Visit&& visit) const {
    for (const Ability& ability : abilitiesPossible) {
      if (IsTaken(ability.abilityType)) {
        visit(ability);
      }
    }
  }
  // The group of the first group holding the type (Bullets when none does).
  AbilityGenType AbilityGenTypeBy(AbilityType abilityType) const;
  // The first entry of that group with that type, or nullptr.
  const Ability* GetAbilityBy(AbilityGenType gen, AbilityType abilityType) const;
  // The level of a taken ability, 0 when not taken.
  int AbilityLevel(AbilityType abilityType) const;
  bool IsTaken(AbilityType type) const { return AbilityLevel(type) > 0; }
  // A group's whole list (empty for a group the catalogue lacks).
  const std::vector<Ability>& GroupAbilities(AbilityGenType gen) const;
  const std::vector<Ability>& GroupAbilities(int gen) const;
  int GroupCount() const { return static_cast<int>(abilityData.abilityGens.size()); }
  void ResetTaken() { abilitiesChoosed.clear(); }
};

}  // namespace game
