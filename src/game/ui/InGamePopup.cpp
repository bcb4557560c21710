/*
 * Connects the pause button, if one is set, to the game manager's pause and the tap sound.
 */
#include "game/ui/InGamePopup.h"

#include "engine/ui/UiButton.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"

namespace game {

void InGamePopup::OnCreate() {
  if (pauseButton != nullptr) {
    pauseButton->AddListener([this] { OnPause(); });
  }
}

void InGamePopup::OnPause() {
  GameManager::Instance().PauseGame();
  PlaySound(SingleSoundFx::Tap);
}

}  // namespace game
