// The state of one run that is not the level's position: currencies, the
// train's experience and level within the level, the equipped gun and train,
// the owned guns, the boss egg, the revival flag and the two pauses.
//
// The two pauses are kept apart on purpose. PauseAll/ContinueAll freeze the
// travel (train, background, travel timer, seed drift, progress marker) while
// enemies, the gun and the ability roll go on; the engine's time scale (pause
// popup, revival, app in the background) freezes everything in scaled time.
//
// This holds what the level flow needs so far; the experience, gun, train and
// egg operations grow with the train, gun and reward features.
#pragma once

#include <vector>

#include "game/core/ScreenName.h"
#include "game/core/Singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  // The travel pause (PauseAll / ContinueAll); read by the level flow, the tunnel and the background.
  static bool IsPauseGame();
  static void SetIsPauseGame(bool paused);

  void StartGame();
  void ResetState();

  void PauseAll();
  void ContinueAll();
  // Pause popup / countdown: the engine's time scale.
  void PauseGame();
  void ContinueGame();

  // After a wave's seeds have arrived, and again after each choice: the next
  // ability choice for a level gained, or on to the next wave.
  void ShowSelectAbility(float delayTimeShowPopup);

  // The level was won; `levelJustPassed` picks the next reward step.
  void ShowTrainGunProcess(int levelJustPassed);

  // Currencies, mirrored to the store on every change.
  int CurrentCoin() const { return currentCoin; }
  void SetCurrentCoin(int value);
  int CurrentEgg() const { return currentEgg; }
  void SetCurrentEgg(int value);
  void InCreaseCoin(int amount) { SetCurrentCoin(currentCoin + amount); }
  void InCreaseEgg(int amount) { SetCurrentEgg(currentEgg + amount); }
  bool IsEnoughCoin(int price) const { return currentCoin >= price; }
  bool IsEnoughEgg(int price) const { return currentEgg >= price; }

  void SetupGunUnlocked();
  // Store "CurrentGun" and remember the id only.
  void AssignNewGunOnlyIndex(int gunId);
  // The train gun takes the current gun's record (as a change when asked).
  void AssignCurrentGunInfo(bool isChangeGun);

  ScreenName screenName = ScreenName::Home;
  int currentTrainIndex = 1;
  int currentGunIndex = 1;
  float totalExp = 0.0f;
  int currentTrainLevel = 1;
  int levelTrainIncreased = 0;
  int coinLostInLevel = 0;
  bool isChangeTimeScale = false;
  bool isHasEgg = false;
  int eggLostCount = 0;
  bool isReviveShown = false;
  std::vector<int> gunUnlocked;

  // How many times the gun was re-equipped as a change (the train's gun-change effect).
  int gunChangeCount = 0;
  // The level number handed to the last ShowTrainGunProcess (what the reward screens will show).
  int lastLevelPassed = 0;

  // The app went to the background (true) or came back.
  void OnApplicationPause(bool paused) override;

 protected:
  void OnCreate() override;

 private:
  void ApplyTravelPause(bool paused);

  int currentCoin = 0;
  int currentEgg = 0;
};

}  // namespace game
