// The screen manager: screen changes, the input barrier and the popups other
// features open. It grows with the screens; so far it holds what the level
// flow opens.
#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace game {

class AbilityGiftEndCheckpoint;
class LoadingUi;
class SelectAbilityPopup;

class UiManager : public Singleton<UiManager> {
 public:
  // PauseAll, then the ability popup.
  void ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased);
  void ShowBarrier() { isBarrierShown = true; }
  void DisableBarrier() { isBarrierShown = false; }
  // "Dungeon " followed by the level being played.
  void SetLevelText();

  SelectAbilityPopup* selectAbilityPopup = nullptr;
  AbilityGiftEndCheckpoint* abilityGiftEndCheckpoint = nullptr;
  LoadingUi* loadingUi = nullptr;
  std::string levelText;
  bool isBarrierShown = false;
};

}  // namespace game
