// A level scene with the shipped level-end values and reward table, the
// local ad network (granting, or refusing) on a clock the rig moves with the
// frames, for tests of the level's end screens. The level is not played: a
// test sets what the level gathered and opens the screen it wants.
#pragma once

#include <functional>

#include "engine/core/HeadlessDriver.h"
#include "support/ClockedSteps.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ManualMonotonicClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/AdsManager.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/UiManager.h"
#include "support/OneTurnLevel.h"
#include "support/ShippedGame.h"

namespace testsupport {

inline engine::LocalAdNetworkSettings QuickAds() {
  engine::LocalAdNetworkSettings s;
  s.loadSeconds = 0.5;
  s.interstitialSeconds = 1.0;
  s.rewardedSeconds = 2.0;
  s.appOpenSeconds = 1.0;
  return s;
}

struct LevelEndRig {
  explicit LevelEndRig(engine::LocalAdFill fill = engine::LocalAdFill::Grant)
      : network(fill, clock, QuickAds(), /*isViewerWatchingToEnd=*/true), table(OneTurnLevel()) {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    const game::GameData& data = ShippedGameData();
    game::LevelSceneCatalogues catalogues{&data.guns.gunData, &data.trains, &data.remoteConfig, &data.abilities};
    catalogues.levelEnd = &data.levelEnd;
    catalogues.services = &data.services;
    refs = game::BuildLevelScene(scene, store, table, nullptr, &data.scene, nullptr, &data.skeletons, catalogues);
    refs.platformServices->Use(&network);
    session.clock = &clock;
    refs.adsManager->Setup(data.services.adsUnitInfo, &session);
    Step(0.6);  // services up, the first video loaded
  }
  ~LevelEndRig() { refs.platformServices->Use(static_cast<engine::AdMediation*>(nullptr)); }

  void Step(double seconds) { StepWithClock(driver, clock, seconds); }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    return StepWithClockUntil(driver, clock, done, seconds);
  }
  int Coins() const { return store.GetInt(game::SavedKeyName::CurrentCoin, 0); }
  int Eggs() const { return store.GetInt(game::SavedKeyName::CurrentEgg, 0); }
  bool NextLevelAsked() const { return refs.uiManager->loadingUi->IsShowing(); }

  engine::ManualMonotonicClock clock;
  engine::LocalAdNetwork network;
  game::AdsSession session;
  engine::MemoryStore store;
  engine::Scene scene{21};
  engine::HeadlessDriver driver{scene};
  game::LevelData table;
  game::LevelScene refs;
};

}  // namespace testsupport
