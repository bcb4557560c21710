// For enemy tests: DeathBomb taken through the ability manager's registry,
// and an ability effect pool whose DeathBomb template is a harmless marker
// (a death-bomb object dealing no damage), so a test can see where each
// ordinary enemy's death showed its explosion.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilitiesFxPooling.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/DeathBombFx.h"
#include "game/util/ObjectPooling.h"

namespace testsupport {

struct DeathBombTake {
  engine::Prefab marker;
  game::AbilitiesFxPooling* pool = nullptr;

  // Where the explosions now showing stand.
  std::vector<engine::Vector3> Showing() const {
    std::vector<engine::Vector3> at;
    for (const auto& [index, sub] : pool->poolingDicts) {
      for (game::BaseFx* fx : sub->pools) {
        if (fx->Object().ActiveInScene()) {
          at.push_back(fx->GetTransform().Position());
        }
      }
    }
    return at;
  }
};

inline std::unique_ptr<DeathBombTake> TakeDeathBomb(engine::Scene& scene, game::AbilitesSystem& abilities) {
  auto take = std::make_unique<DeathBombTake>();
  take->marker.name = "DeathBombMarker";
  take->marker.build = [](engine::SceneObject& root) {
    root.AddComponent<engine::CircleCollider2D>(0.1f).SetTrigger(true);
    game::DeathBombFx& fx = root.AddComponent<game::DeathBombFx>();
    fx.percentDamage = 0.0f;
  };
  take->pool = &scene.CreateObject("AbilitiesFxPooling").AddComponent<game::AbilitiesFxPooling>();
  take->pool->miniTemplates = {&take->marker};
  game::ObjectPooling::Instance().abilitiesFxPooling = take->pool;

  game::AbilityCatalogue catalogue;
  catalogue.abilityData.abilityGens.resize(game::kAbilityGenCount);
  for (int g = 0; g < game::kAbilityGenCount; ++g) {
    catalogue.abilityData.abilityGens[static_cast<std::size_t>(g)].abilityGenType = static_cast<game::AbilityGenType>(g);
  }
  game::Ability bomb;
  bomb.abilityType = game::AbilityType::DeathBomb;
  bomb.abilityGenType = game::AbilityGenType::Explosive;
  catalogue.abilityData.abilityGens[static_cast<std::size_t>(game::AbilityGenType::Explosive)].abilities.push_back(bomb);
  catalogue.abilityData.effectOnEnemyDeathAbilities = {game::AbilityType::DeathBomb};
  abilities.SetCatalogue(catalogue);
  abilities.ChooseAbility(game::AbilityType::DeathBomb);
  return take;
}

}  // namespace testsupport
