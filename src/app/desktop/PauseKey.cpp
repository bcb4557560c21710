/*
 * Turns a key press into a click on an existing button: the pause popup's continue button while
 * that popup shows, otherwise the in-level pause button.
 */
#include "app/desktop/PauseKey.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/level/LevelScene.h"
#include "game/ui/InGamePopup.h"
#include "game/ui/Pause.h"

namespace app {

bool PressPauseKey(const game::LevelScene& scene) {
  if (scene.pausePopup != nullptr && scene.pausePopup->IsShowing()) {
    // Returns even when the click is refused, so the press never falls through to the pause
    // button.
    return scene.pausePopup->continueButton != nullptr && scene.pausePopup->continueButton->Click();
  }
  game::InGamePopup* inGame = scene.inGameScreen;
  if (inGame == nullptr || inGame->pauseButton == nullptr || !inGame->Object().ActiveInScene() ||
      inGame->GetScene().GetTime().TimeScale() <= 0.0f) {
    return false;
  }
  return inGame->pauseButton->Click();
}

}  // namespace app
