// The pause popup, over a frozen game (GameManager.PauseGame set the time
// scale to 0). It lists the abilities taken so far and shows the banner
// advert while it is up.
//
//   continue   -> button sound, the ContinueGame interstitial, hide, the
//                 3-2-1 countdown (which resumes play)
//   exit level -> button sound, hide, the confirm popup "Exit Level":
//                   Cancel     -> the pause popup again
//                   Exit level -> ExitLevel below
//
// ExitLevel leaves for the home screen: the ExitGame interstitial, StopShoot
// to every listener, every tween killed, time scale 1, the loading screen
// asked for the level without playing it at once, every enemy back in its
// pool, and LevelManager.ChangeToHome.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UiButton;
}

namespace game {

class AbilityListUI;

class Pause : public engine::Component {
 public:
  void Show();
  void Hide();
  bool IsShowing() const { return Object().ActiveSelf(); }

  void OnContinue();
  void OnExitLevel();
  // The confirm popup's "Exit level".
  void ExitLevel();

  engine::UiButton* continueButton = nullptr;
  engine::UiButton* exitLevelButton = nullptr;
  AbilityListUI* abilityList = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace game
