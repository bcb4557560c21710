// The screen manager: screen changes, the input barrier and the popups other
// features open. It grows with the screens; so far it holds what the level
// flow opens.
#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace game {

class AbilityGiftEndCheckpoint;
class AimJoystick;
class LoadingUi;
class SelectAbilityPopup;

class UiManager : public Singleton<UiManager> {
 public:
  // PauseAll, then the ability popup.
  void ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased);
  void ShowBarrier() { isBarrierShown = true; }
  void DisableBarrier() { isBarrierShown = false; }
  // The train is down and the level's revival is unused: offer it (the popup itself comes with the level end).
  void ShowRevivePopup() { ++revivePopupShown; }
  // The pause popup (the game manager has frozen time).
  void ShowPausePopup() { ++pausePopupShown; }
  // The 3-2-1 countdown after a revival; at its end the game runs again.
  void ShowCountdown();
  // The level-end popup, won or lost.
  void ShowWinLosePopup(bool isWin) { ++(isWin ? winPopupShown : losePopupShown); }
  // "Dungeon " followed by the level being played.
  void SetLevelText();

  // The floating joystick that aims the train gun.
  AimJoystick* joystick = nullptr;
  SelectAbilityPopup* selectAbilityPopup = nullptr;
  AbilityGiftEndCheckpoint* abilityGiftEndCheckpoint = nullptr;
  LoadingUi* loadingUi = nullptr;
  std::string levelText;
  bool isBarrierShown = false;
  int revivePopupShown = 0;
  int pausePopupShown = 0;
  int countdownShown = 0;
  // The countdown's length in real seconds.
  float countdownTime = 3.0f;
  int winPopupShown = 0;
  int losePopupShown = 0;
};

}  // namespace game
