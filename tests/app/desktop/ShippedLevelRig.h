// The shipped level scene as the game builds it, tutorial already seen and the
// first level set up and run one frame: what the look tables' coverage tests
// walk to collect every name the world and the UI draw.
#pragma once

#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "support/ShippedGame.h"

namespace app {

struct ShippedLevelRig {
  ShippedLevelRig() {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, testsupport::ShippedGameData());
    refs.levelManager->SetupNewLevel();
    scene.Frame(0.1f);
  }

  testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{3};
  game::LevelScene refs;
};

}  // namespace app
