// The shipped level scene set up and resting on the home screen, over any
// store, with the local ad network (granting or refusing videos) on a clock
// the rig moves with the frames: for tests of the gun shop through its
// buttons, as a player presses them.
#pragma once

#include <functional>

#include "engine/core/HeadlessDriver.h"
#include "support/ClockedSteps.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/ManualMonotonicClock.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/UiButton.h"
#include "game/combat/GunData.h"
#include "game/flow/GameManager.h"
#include "game/core/SavedKeyName.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/services/AdsManager.h"
#include "game/ui/GunShop.h"
#include "game/ui/GunUICellView.h"
#include "game/ui/GunUIRowView.h"
#include "game/ui/Home.h"
#include "game/ui/UiManager.h"
#include "support/ShippedGame.h"
#include "LevelEndRig.h"

namespace testsupport {

// Gun ids of the shipped table the tests lean on.
inline constexpr int kAF1 = 1;          // Free
inline constexpr int kAF2 = 2;          // Coin 300
inline constexpr int kAF3 = 3;          // AdsReward 3
inline constexpr int kCannon = 4;       // ProcessReward
inline constexpr int kLargeCannon = 5;  // Coin 1500
inline constexpr int kCannonLauncher = 6;  // Egg 15

struct GunShopRig {
  GunShopRig(engine::KeyValueStore& s, engine::LocalAdFill fill = engine::LocalAdFill::Grant)
      : store(s), network(fill, clock, QuickAds(), /*isViewerWatchingToEnd=*/true) {
    store.SetInt(game::SavedKeyName::TutorialShowed, 1);
    refs = game::BuildLevelScene(scene, store, ShippedGameData());
    refs.platformServices->Use(&network);
    session.clock = &clock;
    refs.adsManager->Setup(ShippedGameData().services.adsUnitInfo, &session);
    refs.levelManager->SetupNewLevel();
    refs.uiManager->ChangeInGameToHome();
    Step(0.6);  // services up, the first video loaded
  }
  ~GunShopRig() { refs.platformServices->Use(static_cast<engine::AdMediation*>(nullptr)); }

  void Step(double seconds) { StepWithClock(driver, clock, seconds); }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    return StepWithClockUntil(driver, clock, done, seconds);
  }

  // The home screen's shop button, and a frame for the list to open on its row.
  bool OpenShop() {
    const bool pressed = refs.home->gunShopButton->Click();
    Step(0.05);
    return pressed && Shop().IsShowing();
  }
  game::GunShop& Shop() const { return *refs.gunShop; }
  game::GameManager& Game() const { return *refs.gameManager; }
  const game::GunInfo& Gun(int id) const { return *Game().CurrentGunInfoBy(id); }
  int Coins() const { return store.GetInt(game::SavedKeyName::CurrentCoin, 0); }
  int Eggs() const { return store.GetInt(game::SavedKeyName::CurrentEgg, 0); }

  // The card of gun `id`, its row scrolled into view as a player's drag would.
  game::GunUICellView* Card(int id) {
    game::GunShop& shop = Shop();
    shop.scroller->JumpToIndex((id - 1) / shop.numberOfCellsPerRow);
    for (engine::ListCellView* row : shop.scroller->VisibleCells()) {
      for (game::GunUICellView* card : static_cast<game::GunUIRowView*>(row)->cellviews) {
        if (card->gunInfo != nullptr && card->gunInfo->Id() == id) {
          return card;
        }
      }
    }
    return nullptr;
  }
  bool PressAction(int id) {
    game::GunUICellView* card = Card(id);
    return card != nullptr && card->actionButton->Click();
  }
  // A video press, the ad's length and the punch that follows it.
  bool WatchOne(int id) {
    if (!PressAction(id)) {
      return false;
    }
    return StepUntil([this] { return !Shop().IsVideoPending(); }, 10.0) && (Step(0.5), true);
  }

  engine::KeyValueStore& store;
  engine::ManualMonotonicClock clock;
  engine::LocalAdNetwork network;
  game::AdsSession session;
  engine::Scene scene{21};
  engine::HeadlessDriver driver{scene};
  game::LevelScene refs;
};

}  // namespace testsupport
