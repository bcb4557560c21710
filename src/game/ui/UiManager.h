// The screen manager: the two screens (home and in-level) and their changes,
// the input barrier, and the popups: its own (pause, countdown, confirm,
// settings, the top bar) and the ones other features open (the ability
// choice, the revival offer, the reward bar, the win/lose popup, the gun
// shop). The counters say how often each opened (the front ends watch them).
//
// The barrier is a full-screen object drawn above every screen with an
// engine::InputBarrier on it: while it shows, no press reaches the field
// (the gun's joystick) or any button, whether it comes through the input
// router or as a direct click.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

namespace game {

class AbilityGiftEndCheckpoint;
class AimJoystick;
class CountdownPause;
class GunShop;
class Home;
class InGamePopup;
class LoadingUi;
class Pause;
class Popup;
class Revival;
class SelectAbilityPopup;
class SettingPopup;
class TopUI;
class TrainGunProcess;
class WinPopup;
struct RewardProcess;

class UiManager : public Singleton<UiManager> {
 public:
  // The game's launch, once every object exists: the popups' gun strips and
  // the gun shop make their cells for the gun table and the pause screen's
  // list its items for the catalogue (so that opening them in play creates
  // nothing), the app-open advert starts loading and the first loading
  // screen opens.
  void Launch();
  // PauseAll, then the ability popup.
  void ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased);
  void ShowBarrier();
  void DisableBarrier();
  bool IsBarrierShown() const { return isBarrierShown_; }
  // The train is down and the level's revival is unused: offer it (the game is frozen).
  void ShowRevivePopup();
  // The pause popup (the game manager has frozen time).
  void ShowPausePopup();
  // The 3-2-1 countdown (after the pause popup and after a revival); at its end the game runs again.
  void ShowCountdown();
  // The level-end popup, won or lost.
  void ShowWinLosePopup(bool isWin);
  // The reward bar after a win, for the step the won level fills.
  void ShowTrainGunProcess(const RewardProcess& step, int levelJustPassed);
  // The confirm popup with one button; onClose runs when it is pressed.
  void ShowNotice(std::string_view title, std::string_view message, std::string_view button,
                  std::function<void()> onClose);
  // "Exit Level": Cancel runs cancelExitLevelAction, "Exit level" exitLevelAction.
  void ShowConfirmExitLevel(std::function<void()> exitLevelAction, std::function<void()> cancelExitLevelAction);
  // The loading panel of a rewarded request that waits for its video.
  void SetAdLoadingShown(bool shown);
  void SetStateLoadingBanner(bool shown) { SetAdLoadingShown(shown); }
  // The store-rating prompt (the platform's in-app review).
  void ShowRate();
  // "Dungeon " followed by the level being played, on the home screen.
  void SetLevelText();
  // The home screen between levels (with the level set up behind it) and the in-level screen.
  void ChangeHomeToInGame();
  void ChangeInGameToHome();
  bool IsHomeShown() const;
  // Opens the gun shop over the home screen and lets it fill itself.
  void ShowGunShop();
  bool IsGunShopShown() const;
  // The top bar's coin counter drawn above the popups (the station gifts sell for coins).
  void SetCoinCounterOnTop(bool onTop);
  bool IsCoinCounterOnTop() const;

  // The floating joystick that aims the train gun.
  AimJoystick* joystick = nullptr;
  SelectAbilityPopup* selectAbilityPopup = nullptr;
  AbilityGiftEndCheckpoint* abilityGiftEndCheckpoint = nullptr;
  LoadingUi* loadingUi = nullptr;
  WinPopup* winPopup = nullptr;
  Revival* revival = nullptr;
  TrainGunProcess* trainGunProcess = nullptr;
  Popup* confirmPopup = nullptr;
  engine::SceneObject* adLoadingPanel = nullptr;
  Home* homePage = nullptr;
  engine::SceneObject* inGamePopup = nullptr;
  InGamePopup* inGameScreen = nullptr;
  GunShop* gunShop = nullptr;
  Pause* pausePopup = nullptr;
  CountdownPause* countdownPause = nullptr;
  SettingPopup* settingPopup = nullptr;
  TopUI* topUi = nullptr;
  engine::SceneObject* barrier = nullptr;
  // The view's four edges in the world, placed by the camera scaler for the
  // screen's shape; the edge anchors (TopBound, ...) move to them.
  engine::Transform* rightBound = nullptr;
  engine::Transform* leftBound = nullptr;
  engine::Transform* topBound = nullptr;
  engine::Transform* botBound = nullptr;
  // The label's text as last set.
  std::string levelText;
  // The full-screen backdrop behind the world, by sprite name (the map's sky; set with the map).
  std::string bgImg;
  int revivePopupShown = 0;
  int pausePopupShown = 0;
  int countdownShown = 0;
  int winPopupShown = 0;
  int losePopupShown = 0;
  int ratePromptShown = 0;

 private:
  bool isBarrierShown_ = false;
};

}  // namespace game
