// The shipped level scene with the ability popup the builder makes, for the
// tests that open the popup through the real flow (the level's start, a
// wave's level-ups) and answer it through its buttons. The scene gets the
// shipped ability catalogue; when the level scene does not carry the
// builder's popup yet, the rig builds one on its canvas and hands it to the
// screen manager and its reels to the ability manager, as the level scene does.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/flow/GameData.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/ui/AbilityController.h"
#include "game/ui/AbilityPopupBuilder.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"

namespace testsupport {

inline void WireAbilityPopup(engine::Scene& scene, game::LevelScene& refs, const game::GameData& data) {
  game::AbilitesSystem& abilities = game::AbilitesSystem::Instance();
  if (abilities.registry.abilitiesPossible.empty()) {
    abilities.SetCatalogue(data.abilities);
  }
  if (refs.selectAbilityPopup != nullptr && refs.selectAbilityPopup->scrollers[0] != nullptr) {
    return;  // the level scene built it
  }
  const game::AbilityPopupObjects built =
      game::BuildSelectAbilityPopup(scene, refs.uiManager->Object(), data.scene.abilityPopup);
  abilities.scrollers = built.scrollers;
  refs.uiManager->selectAbilityPopup = built.popup;
  refs.selectAbilityPopup = built.popup;
}

struct AbilityPopupFlowRig {
  explicit AbilityPopupFlowRig(std::uint64_t seed = 7)
      : scene(seed), table(OneTurnLevel({.checkpoints = 1, .groups = {{1, 1}}, .travelSeconds = 60})) {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    const game::GameData& data = ShippedGameData();
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data.scene, nullptr, &data.skeletons,
                                 game::LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig});
    WireAbilityPopup(scene, refs, data);
  }

  game::SelectAbilityPopup& Popup() { return *refs.selectAbilityPopup; }
  game::AbilityController& Reel(int i) { return *Popup().scrollers[static_cast<std::size_t>(i)]; }
  game::AbilitesSystem& Abilities() { return game::AbilitesSystem::Instance(); }
  bool ButtonsOn() {
    for (int i = 0; i < 3; ++i) {
      if (!Reel(i).selectAbilityRepresentButton->IsInteractable()) {
        return false;
      }
    }
    return true;
  }
  bool StepUntil(const std::function<bool()>& done, double seconds) { return driver.StepUntil(done, seconds); }
  // Starts the level and waits for the start-of-level roll to be open.
  bool StartLevel() {
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
    return StepUntil([&] { return Popup().IsShowing(); }, 5.0);
  }

  engine::MemoryStore store;
  engine::Scene scene;
  engine::HeadlessDriver driver{scene};
  game::LevelData table;
  game::LevelScene refs;
};

}  // namespace testsupport
