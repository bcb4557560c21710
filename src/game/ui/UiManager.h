// The screen manager: screen changes, the input barrier and the popups other
// features open. It grows with the screens; so far it holds what the level
// flow opens and the level's end: the revival offer, the reward bar, the
// win/lose popup, the notice and loading panel of the adverts, and between
// levels the home screen's two buttons and the gun shop. The
// counters say how often each opened (the front ends watch them).
#pragma once

#include <functional>
#include <string>

#include "game/core/Singleton.h"

namespace game {

class AbilityGiftEndCheckpoint;
class AimJoystick;
class GunShop;
class Home;
class LoadingUi;
class NoticePopup;
class Revival;
class SelectAbilityPopup;
class TrainGunProcess;
class WinPopup;
struct RewardProcess;

class UiManager : public Singleton<UiManager> {
 public:
  // The game's launch, once every object exists: the app-open advert starts
  // loading and the first loading screen opens.
  void Launch();
  // PauseAll, then the ability popup.
  void ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased);
  void ShowBarrier() { isBarrierShown = true; }
  void DisableBarrier() { isBarrierShown = false; }
  // The train is down and the level's revival is unused: offer it (the game is frozen).
  void ShowRevivePopup();
  // The pause popup (the game manager has frozen time).
  void ShowPausePopup() { ++pausePopupShown; }
  // The 3-2-1 countdown after a revival; at its end the game runs again.
  void ShowCountdown();
  // The level-end popup, won or lost.
  void ShowWinLosePopup(bool isWin);
  // The reward bar after a win, for the step the won level fills.
  void ShowTrainGunProcess(const RewardProcess& step, int levelJustPassed);
  // The confirm popup; onClose runs when its button is pressed.
  void ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                  std::function<void()> onClose);
  // The loading panel of a rewarded request that waits for its video.
  void SetAdLoadingShown(bool shown);
  // The store-rating prompt (the platform's in-app review).
  void ShowRate();
  // "Dungeon " followed by the level being played.
  void SetLevelText();
  // The home screen between levels (with the level set up behind it) and the in-level screen.
  void ChangeHomeToInGame();
  void ChangeInGameToHome();
  bool IsHomeShown() const;
  // Opens the gun shop over the home screen and lets it fill itself.
  void ShowGunShop();
  bool IsGunShopShown() const;

  // The floating joystick that aims the train gun.
  AimJoystick* joystick = nullptr;
  SelectAbilityPopup* selectAbilityPopup = nullptr;
  AbilityGiftEndCheckpoint* abilityGiftEndCheckpoint = nullptr;
  LoadingUi* loadingUi = nullptr;
  WinPopup* winPopup = nullptr;
  Revival* revival = nullptr;
  TrainGunProcess* trainGunProcess = nullptr;
  NoticePopup* noticePopup = nullptr;
  engine::SceneObject* adLoadingPanel = nullptr;
  Home* homePage = nullptr;
  engine::SceneObject* inGamePopup = nullptr;
  GunShop* gunShop = nullptr;
  std::string levelText;
  // The full-screen backdrop behind the world, by sprite name (the map's sky; set with the map).
  std::string bgImg;
  bool isBarrierShown = false;
  // The top bar's coin counter is drawn above the popups (the gift popup is open).
  bool isCoinCounterOnTop = false;
  int revivePopupShown = 0;
  int pausePopupShown = 0;
  int countdownShown = 0;
  // The countdown's length in real seconds.
  float countdownTime = 3.0f;
  int winPopupShown = 0;
  int losePopupShown = 0;
  int ratePromptShown = 0;
};

}  // namespace game
