/*
 * Opens the ability popup and starts the countdown, pausing through the game manager before the
 * popup shows and continuing the game only when the countdown's sequence ends.
 */
#include "game/ui/UiManager.h"

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/SelectAbilityPopup.h"

namespace game {

void UiManager::ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased) {
  GameManager::Instance().PauseAll();
  if (selectAbilityPopup != nullptr) {
    selectAbilityPopup->Show(isStartSelect, levelTrainIncreased);
  }
}

// Returns at once; the sequence waits countdownTime, 3 seconds by default, and then calls
// ContinueGame.
void UiManager::ShowCountdown() {
  ++countdownShown;
  // Real time: the game is frozen while the numbers count down.
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(countdownTime)
      .AppendCallback([] { GameManager::Instance().ContinueGame(); })
      .SetUnscaledTime()
      .SetTarget(&Object());
}

void UiManager::SetLevelText() { levelText = "Dungeon " + std::to_string(LevelManager::Instance().currentLevel); }

}  // namespace game
