// The shipped level scene with an ability catalogue in its ability manager:
// the shipped data/abilities.json by default, or a variant a test builds from
// it. Helpers set what the rolls read (the roll level, the train's hit
// points, the level number, the remote switches) and read back an offer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/RemoteConfig.h"
#include "game/train/TrainController.h"
#include "support/ShippedGame.h"

namespace testsupport {

inline const game::AbilityCatalogue& ShippedAbilities() { return ShippedGameData().abilities; }

// The catalogue entry of `type`, to tweak in a copy of the catalogue.
inline game::Ability& EntryOf(game::AbilityCatalogue& catalogue, game::AbilityType type) {
  for (auto& gen : catalogue.abilityData.abilityGens) {
    for (auto& ability : gen.abilities) {
      if (ability.abilityType == type) {
        return ability;
      }
    }
  }
  ADD_FAILURE() << "no such ability in the catalogue";
  static game::Ability none;
  return none;
}

struct AbilityRig {
  explicit AbilityRig(const game::AbilityCatalogue& catalogue = ShippedAbilities(), std::uint64_t seed = 7)
      : scene(seed) {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, ShippedGameData());
    Abilities().SetCatalogue(catalogue);
    driver.Step();
    refs.gameManager->StartGame();
  }

  game::AbilitesSystem& Abilities() { return game::AbilitesSystem::Instance(); }
  game::GameManager& Gm() { return *refs.gameManager; }
  game::TrainController& Train() { return *refs.train; }

  void SetRemote(game::RemoteConfigKeys key, int value) {
    game::RemoteConfig::Instance().infos[static_cast<std::size_t>(key)].value = value;
  }
  void SetLevelNumber(int level) { refs.levelManager->currentLevel = level; }
  // The next roll is for train level `level`, with no further level-ups waiting.
  void SetRollLevel(int level) {
    Gm().currentTrainLevel = level;
    Gm().levelTrainIncreased = 0;
  }
  // The train's hit points as a share of its base (600 in the shipped table).
  void SetHpPercent(int percent) { Train().SetCurrentHp(Train().BaseInfo().hp * percent / 100); }

  std::vector<game::AbilityType> Roll(bool isStartLevel = false) {
    Abilities().SetupDataScrollers(isStartLevel);
    return Offer();
  }
  std::vector<game::AbilityType> Offer() {
    std::vector<game::AbilityType> types;
    for (const game::Ability* ability : Abilities().rolls.abilitiesInRoll) {
      types.push_back(ability->abilityType);
    }
    return types;
  }
  int CountOf(game::AbilityGenType gen) {
    const auto& offer = Abilities().rolls.abilitiesInRoll;
    return static_cast<int>(
        std::count_if(offer.begin(), offer.end(), [gen](const game::Ability* a) { return a->abilityGenType == gen; }));
  }

  engine::MemoryStore store;
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

inline bool Has(const std::vector<game::AbilityType>& offer, game::AbilityType type) {
  return std::find(offer.begin(), offer.end(), type) != offer.end();
}

}  // namespace testsupport
