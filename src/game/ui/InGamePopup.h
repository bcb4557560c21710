// The in-level screen: the progress bars of the level (built by the HUD
// builder under this object) and the pause button, which freezes the game
// and opens the pause popup (GameManager.PauseGame) with the button sound.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class UiButton;
}

namespace game {

class InGamePopup : public engine::Component {
 public:
  void OnPause();

  engine::UiButton* pauseButton = nullptr;

 protected:
  void OnCreate() override;
};

}  // namespace game
