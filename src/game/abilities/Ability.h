// One entry of the ability catalogue, and one group of them.
#pragma once

#include <string>
#include <vector>

#include "game/abilities/AbilityGenType.h"
#include "game/abilities/AbilityType.h"

namespace game {

struct Ability {
  std::string name;    // shown under the reel
  AbilityGenType abilityGenType = AbilityGenType::Bullets;
  AbilityType abilityType = AbilityType::Multishot;
  std::string sprite;  // icon
  int maxSelect = 0;   // highest level it can reach; 0: no limit
  bool isUnlockByProcess = false;  // kept with the data; nothing reads it
  // Not offered while this one is taken (and still a candidate) or on the same roll.
  std::vector<AbilityType> conflictAbilities;

  bool IsMaxSelect(int currentAbilityLevel) const { return maxSelect != 0 && currentAbilityLevel >= maxSelect; }
};

struct AbilityGen {
  std::string name;
  AbilityGenType abilityGenType = AbilityGenType::Bullets;
  std::vector<Ability> abilities;  // catalogue order
};

}  // namespace game
