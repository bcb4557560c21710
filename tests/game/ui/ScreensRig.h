// The shipped game on its home screen (GunShopRig) taken into a running
// level the way a player does: play, the start choice's first reel, and the
// wait while the train sets off behind the input barrier. For the tests of
// the in-level screen, the pause, the countdown and the barrier.
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/ui/AbilityController.h"
#include "game/ui/GunShopRig.h"
#include "game/ui/Home.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"

namespace testsupport {

// True once the level runs with the barrier down and nothing over it.
inline bool PlayIntoRunningLevel(GunShopRig& rig) {
  if (!rig.refs.home->playButton->Click()) {
    return false;
  }
  game::SelectAbilityPopup& popup = *rig.refs.selectAbilityPopup;
  auto reelsReady = [&] {
    for (const game::AbilityController* reel : popup.scrollers) {
      if (reel == nullptr || !reel->selectAbilityRepresentButton->IsInteractable()) {
        return false;
      }
    }
    return popup.IsShowing();
  };
  if (!rig.StepUntil(reelsReady, 10.0) || !popup.Choose(0)) {
    return false;
  }
  return rig.StepUntil([&] { return !popup.IsShowing() && !rig.refs.uiManager->IsBarrierShown(); }, 15.0) &&
         rig.scene.GetTime().TimeScale() == 1.0f;
}

}  // namespace testsupport
