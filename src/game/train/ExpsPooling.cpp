#include "game/train/ExpsPooling.h"

#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"

namespace game {

void ExpsPooling::RespawnAllAndMoveToTrain() {
  ++pullCount;
  GameManager::Instance().levelTrainIncreased = 0;
  expMoveToTrainCount = 0;
  // No seed is flying, so the arrival count is complete now.
  MoveToTrainComplete();
}

void ExpsPooling::MoveToTrainComplete() {
  expMoveToTrainCount -= 1;
  if (expMoveToTrainCount > 0) {
    return;
  }
  LevelManager& level = LevelManager::Instance();
  if (level.LastAfterAll()) {
    if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup) {
      popup->Close();
    }
    GameManager::Instance().ContinueAll();
    level.DelayNextWaveOrCheckpoint();
    return;
  }
  GameManager::Instance().ShowSelectAbility(1.0f);
}

}  // namespace game
