// A shipped level scene of two checkpoints played up to the station gift
// popup: the test takes the start-of-level roll through its reel button and
// shoots the enemies down, so the popup opens through the real flow. The ad
// network is the local stand-in, granting or refusing by the rig's choice,
// with its clock advanced by the frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ManualMonotonicClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityGift.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyPooling.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "game/ui/AbilityPopupFlowRig.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"

namespace testsupport {

struct AbilityGiftRig {
  explicit AbilityGiftRig(engine::LocalAdFill fill = engine::LocalAdFill::Grant,
                          const std::function<void(engine::MemoryStore&)>& prepareStore = {})
      : network(fill, clock, {}, /*isViewerWatchingToEnd=*/true),
        table(OneTurnLevel({.checkpoints = 2, .groups = {{1, 1}}, .travelSeconds = 5})) {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    if (prepareStore) {
      prepareStore(store);
    }
    const game::GameData& data = ShippedGameData();
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data.scene, nullptr, &data.skeletons,
                                 game::LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig,
                                                            &data.abilities});
    WireAbilityPopup(scene, refs, data);
    refs.platformServices->Use(&network);
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
  }

  game::AbilityGiftEndCheckpoint& Popup() { return *refs.abilityGift; }
  game::AbilityGift& Card(int i) { return *Popup().abilityGifts[static_cast<std::size_t>(i)]; }
  game::GameManager& Gm() { return *refs.gameManager; }
  game::AbilitesSystem& Abilities() { return game::AbilitesSystem::Instance(); }

  // One frame: the start roll is taken, the enemies fall.
  void Frame() {
    game::SelectAbilityPopup* roll = refs.selectAbilityPopup;
    if (roll != nullptr && roll->IsShowing() && roll->ShownCount() != answeredRoll) {
      if (roll->Choose(0)) {
        answeredRoll = roll->ShownCount();
      }
    }
    while (!refs.enemyPooling->enemies.empty()) {
      game::BaseEnemy* enemy = refs.enemyPooling->enemies.back();
      enemy->TakeDamage(enemy->currentHp, false);
    }
    driver.Step();
    clock.Advance(driver.FrameDelta());
  }
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0.0; t < seconds; t += driver.FrameDelta()) {
      if (done()) {
        return true;
      }
      Frame();
    }
    return done();
  }
  bool PlaySeconds(double seconds) {
    return PlayUntil([] { return false; }, seconds) || true;
  }
  // Plays to the first station and on until both cards have grown.
  bool ReachGifts() {
    return PlayUntil([&] { return Popup().IsShowing(); }, 120.0) &&
           PlayUntil([&] { return !Card(0).IsGrowing() && !Card(1).IsGrowing(); }, 5.0);
  }
  int GiftLevels() {
    int levels = 0;
    for (const auto& [type, level] : Abilities().registry.abilitiesChoosed) {
      levels += level;
    }
    return levels;
  }
  int EventCount(const std::string& prefix) const {
    int count = 0;
    for (const auto& e : game::AnalyticsEvents::Instance().logged) {
      count += (e.id + e.suffix).rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
  }

  engine::ManualMonotonicClock clock;
  engine::LocalAdNetwork network;
  engine::MemoryStore store;
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  game::LevelData table;
  game::LevelScene refs;
  int answeredRoll = 0;
};

}  // namespace testsupport
