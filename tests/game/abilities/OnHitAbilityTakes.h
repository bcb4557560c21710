// For bullet tests: takes on-hit abilities the way the game does, through the
// ability manager's registry, with a small catalogue that holds the given
// parameter records. The takes run in the order given, which is the order
// their hooks run on every hit.
#pragma once

#include <variant>
#include <vector>

#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"

namespace testsupport {

using OnHitAbility = std::variant<game::BouncingBullet, game::Piercingshot>;

inline void TakeOnHitAbilities(game::AbilitesSystem& abilities, const std::vector<OnHitAbility>& takes) {
  game::AbilityCatalogue catalogue;
  game::AbilityData& data = catalogue.abilityData;
  data.abilityGens.resize(game::kAbilityGenCount);
  for (int g = 0; g < game::kAbilityGenCount; ++g) {
    data.abilityGens[static_cast<std::size_t>(g)].abilityGenType = static_cast<game::AbilityGenType>(g);
  }
  for (const game::AbilityType type : {game::AbilityType::BouncingBullet, game::AbilityType::Piercingshot}) {
    game::Ability ability;
    ability.abilityType = type;
    ability.name = std::string(game::AbilityTypeName(type));
    data.abilityGens[0].abilities.push_back(ability);
  }
  data.effectOnHitEnemyAbilities = {game::AbilityType::BouncingBullet, game::AbilityType::Piercingshot};
  std::vector<game::AbilityType> order;
  for (const OnHitAbility& take : takes) {
    if (const auto* bouncing = std::get_if<game::BouncingBullet>(&take)) {
      data.bouncingBullet = *bouncing;
      order.push_back(game::AbilityType::BouncingBullet);
    } else {
      data.piercingshot = std::get<game::Piercingshot>(take);
      order.push_back(game::AbilityType::Piercingshot);
    }
  }
  abilities.SetCatalogue(catalogue);
  abilities.ResetAbilityChoosed();
  for (const game::AbilityType type : order) {
    abilities.ChooseAbility(type);
  }
}

}  // namespace testsupport
