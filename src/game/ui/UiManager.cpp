#include "game/ui/UiManager.h"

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

void UiManager::SetLevelText() { levelText = "Dungeon " + std::to_string(LevelManager::Instance().currentLevel); }

}  // namespace game
