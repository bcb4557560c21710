// A level scene (and so the real seed pool built from its scene data) for the
// seed tests: the shipped scene values (optionally tweaked), a small level
// table (by default one turn of one kind-1 enemy after a minute of travel),
// and an experience table of the test's choosing. Until a level is
// started the train stands and the background is still, so scattered seeds
// lie where they land; StartRolling / StopRolling switch the ground's scroll.
//
// Play() runs the level the way a player would for the flow tests: it takes
// every ability offer (recording what each one said) and, while asked to,
// shoots every released enemy down.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ShippedGame.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/BaseEnemy.h"
#include "game/combat/EnemyPooling.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/SceneData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/ParallaxManager.h"
#include "game/train/ExpSeed.h"
#include "game/train/ExpsPooling.h"
#include "game/train/TrainController.h"
#include "game/train/TrainExpData.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/util/ObjectPooling.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedScene.h"
#include "support/TestEnemy.h"

namespace testsupport {

struct ExpSeedTestScene {
  explicit ExpSeedTestScene(const std::function<void(game::SceneData&)>& tweak = {},
                            const game::LevelData& levelTable = OneTurnLevel({.travelSeconds = 60}),
                            const std::string& expInput = "100000")
      : table(levelTable) {
    data = ShippedScene();
    if (tweak) {
      tweak(data);
    }
    trainExp.expInput = expInput;
    EXPECT_TRUE(trainExp.UpdateExp());
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data, nullptr, nullptr, testsupport::WithShippedAbilities());
    refs.gameManager->trainExpData = &trainExp;
    seeds = refs.expsPooling;
    EXPECT_TRUE(seeds->ExistMiniTemplate(static_cast<int>(game::ExpSeedType::Red)));
  }

  game::GameManager& Game() const { return *refs.gameManager; }
  const game::ExpSeedSceneValues& Values(game::ExpSeedType type) const { return data.exps.Seed(type); }
  engine::Vector3 Target() const { return refs.train->GetTransform().Position() + data.exps.offsetTrain; }

  void StartRolling() { game::ParallaxManager::Instance().StartMove(); }
  void StopRolling() { game::ParallaxManager::Instance().StopMove(); }

  // Every seed shown now, in pool order.
  std::vector<game::ExpSeed*> Shown() const {
    std::vector<game::ExpSeed*> shown;
    seeds->ForEachCopy([&](game::ExpSeed& seed) {
      if (seed.Object().ActiveInScene()) {
        shown.push_back(&seed);
      }
    });
    return shown;
  }
  int Flying() const {
    int flying = 0;
    seeds->ForEachCopy([&](game::ExpSeed& seed) { flying += seed.IsFlying() ? 1 : 0; });
    return flying;
  }

  // ---- the level flow
  void StartLevel() {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
  }
  void PlayFrame() {
    game::SelectAbilityPopup& popup = *refs.selectAbilityPopup;
    if (popup.IsShowing() && popup.ShownCount() > offersSeen) {
      offersSeen = popup.ShownCount();
      offers.push_back(popup.IsStartSelect() ? -1 : popup.Remaining());
    }
    if (popup.IsShowing()) {
      popup.Choose();
    }
    if (killEnemies) {
      while (!refs.enemyPooling->enemies.empty()) {
        game::BaseEnemy* enemy = refs.enemyPooling->enemies.back();
        enemy->TakeDamage(enemy->currentHp, false);
      }
    }
    driver.Step();
  }
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    const double end = driver.Seconds() + seconds;
    while (driver.Seconds() < end) {
      if (done()) {
        return true;
      }
      PlayFrame();
    }
    return done();
  }

  TestEnemyKinds kinds;
  game::LevelData table;
  game::SceneData data;
  game::TrainExpData trainExp;
  engine::MemoryStore store;
  engine::Scene scene{23};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
  game::ExpsPooling* seeds = nullptr;
  bool killEnemies = true;
  // One entry per ability offer seen: -1 for the start-of-level roll, else the choices still waiting after it.
  std::vector<int> offers;
  int offersSeen = 0;
};

}  // namespace testsupport
