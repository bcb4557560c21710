// A bare scene for the ability effects: the test enemies of EnemyTestScene
// (they stand where they spawn), the ability effect pools built from small
// explosion values, a bare train gun of known damage on the train, and the
// ability manager with a small catalogue in which DeathBomb is the on-death
// ability and Heal is not an effect of any kind.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilitiesFxPooling.h"
#include "game/abilities/AbilityFxObjects.h"
#include "game/abilities/BaseFx.h"
#include "game/abilities/DeathBombFx.h"
#include "game/combat/Gun.h"
#include "game/flow/GameManager.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"
#include "game/combat/EnemyTestScene.h"

namespace testsupport {

// The explosion every test starts from: a circle from 0.2 to 1.5 over 0.3 s
// (test enemies' circles are 0.4), an effect of 1 s, no copies in advance.
inline game::AbilityFxTemplateValues SmallDeathBomb(float percentDamage = 1.0f, int amount = 0) {
  game::AbilityFxTemplateValues t;
  t.explosion = {0.2f, 1.5f, 0.3f, percentDamage};
  t.duration = 1.0f;
  t.amount = amount;
  return t;
}

inline game::AbilityCatalogue DeathBombCatalogue(std::vector<game::AbilityType> onDeath = {game::AbilityType::DeathBomb}) {
  game::AbilityCatalogue catalogue;
  for (int g = 0; g < game::kAbilityGenCount; ++g) {
    game::AbilityGen gen;
    gen.abilityGenType = static_cast<game::AbilityGenType>(g);
    gen.name = std::string(game::kAbilityGenTypeNames[static_cast<std::size_t>(g)]);
    catalogue.abilityData.abilityGens.push_back(gen);
  }
  auto add = [&](game::AbilityGenType gen, game::AbilityType type, const char* name) {
    game::Ability ability;
    ability.name = name;
    ability.abilityGenType = gen;
    ability.abilityType = type;
    catalogue.abilityData.abilityGens[static_cast<std::size_t>(gen)].abilities.push_back(ability);
  };
  add(game::AbilityGenType::Explosive, game::AbilityType::DeathBomb, "Death Bomb");
  add(game::AbilityGenType::Healths, game::AbilityType::Heal, "Heal");
  catalogue.abilityData.effectOnEnemyDeathAbilities = std::move(onDeath);
  return catalogue;
}

struct AbilityFxTestScene {
  // gunDamage empty: no gun on the train.
  explicit AbilityFxTestScene(int enemyHp, const std::function<void(game::SceneData&)>& tweak = {},
                              std::optional<int> gunDamage = 25,
                              const game::AbilityCatalogue& catalogue = DeathBombCatalogue())
      : enemies([&](game::SceneData& d) {
          for (auto& t : d.enemies) {
            t.BaseHp = enemyHp;
          }
          d.abilityFx.effects[0] = SmallDeathBomb();
          d.abilityFx.chooseAbility.copiesMadeInAdvance = 0;
          if (tweak) {
            tweak(d);
          }
        }) {
    // The game manager resets the taken abilities when it comes up: it must
    // not first come up at the first death, after a test took one.
    game::GameManager::Instance();
    {
      // The catalogue is in place before the manager's creation hook runs.
      engine::Scene::BuildScope build(enemies.scene);
      abilities = &game::AbilitesSystem::Instance();
      abilities->SetCatalogue(catalogue);
    }
    objects = game::BuildAbilityFxObjects(enemies.scene, enemies.data);
    pool = objects.abilitiesFxPooling;
    if (gunDamage.has_value()) {
      gun = &Scene().CreateObject("Gun").AddComponent<game::Gun>();
      gun->currentInfo.damage = *gunDamage;
      // A train set up as the level scene sets one up: its movement first.
      engine::SceneObject& train = Scene().CreateObject("Train");
      train.AddComponent<game::TrainMovement>();
      train.AddComponent<game::TrainController>().SetGun(gun);
    }
    enemies.driver.Step();
  }

  engine::Scene& Scene() { return enemies.scene; }
  void StepSeconds(double s) { enemies.driver.StepSeconds(s); }
  TestEnemy& Enemy(const engine::Vector3& at) { return enemies.Spawn(1, at); }
  static int DamageTaken(const TestEnemy& e) { return e.BaseHp - e.currentHp; }

  // The copies of the death bomb's sub-pool (none before the first show).
  const std::vector<game::BaseFx*>& Bombs() {
    static const std::vector<game::BaseFx*> kNone;
    auto it = pool->poolingDicts.find(static_cast<int>(game::AbilityFxType::DeathBomb));
    return it == pool->poolingDicts.end() ? kNone : it->second->pools;
  }
  int ShownBombs() {
    int shown = 0;
    for (const game::BaseFx* copy : Bombs()) {
      shown += copy->Object().ActiveInScene() ? 1 : 0;
    }
    return shown;
  }

  EnemyTestScene enemies;
  game::AbilitesSystem* abilities = nullptr;
  game::AbilityFxObjects objects;
  game::AbilitiesFxPooling* pool = nullptr;
  game::BaseGun* gun = nullptr;
};

}  // namespace testsupport
