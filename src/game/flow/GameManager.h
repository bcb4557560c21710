// The state of one run that is not the level's position: currencies, the
// train's experience and level within the level, the equipped gun and train,
// the owned guns, the boss egg, the revival flag and the two pauses.
//
// The two pauses are kept apart on purpose. PauseAll/ContinueAll freeze the
// travel (train, background, travel timer, seed drift, progress marker) while
// enemies, the gun and the ability roll go on; the engine's time scale (pause
// popup, revival, app in the background) freezes everything in scaled time.
//
// Experience: exps[n] is the total at which train level n begins (exps[0] =
// exps[1] = 0). A seed raises at most one level, however far it reaches; the
// next seed goes on from there. Past the end of the table the train stays at
// its last level: the bar shows full and no more choices are earned.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/core/ScreenName.h"
#include "game/core/Singleton.h"

namespace game {

class ChangeGunUi;
class Egg;
class ExpProcessUI;
class GunData;
class RewardProcessData;
struct GunInfo;
class TrainData;
class TrainExpData;

class GameManager : public Singleton<GameManager> {
 public:
  // The travel pause (PauseAll / ContinueAll); read by the level flow, the tunnel and the background.
  static bool IsPauseGame();
  static void SetIsPauseGame(bool paused);

  void StartGame();
  void ResetState();

  // One experience seed reached the train.
  void IncreaseExp(float exp);
  float TotalExp() const { return totalExp; }
  int CurrentTrainLevel() const { return currentTrainLevel; }
  // The train level the ability choice being shown belongs to.
  int CurrentTrainLevelInRoll() const { return currentTrainLevel - levelTrainIncreased; }
  // exps[level], or the last entry past the table's end.
  int ExpThreshold(int level) const;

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
  // The revival popup's video was watched: the train is back and the fight goes on.
  void RevivalSuccess();
  // A boss with an egg reward died at `pos`.
  void SpawnEgg(const engine::Vector3& pos);
  // The one egg object, hidden, if it is not there yet.
  void BuildEgg();
  // Forget the seeds that slid off the screen.
  void ResetAllInGamePlaying();

  // Currencies, mirrored to the store on every change (the properties also refresh the counters).
  int CurrentCoin() const { return currentCoin; }
  void SetCurrentCoin(int value);
  int CurrentEgg() const { return currentEgg; }
  void SetCurrentEgg(int value);
  void InCreaseCoin(int amount) { SetCurrentCoin(currentCoin + amount); }
  void InCreaseEgg(int amount) { SetCurrentEgg(currentEgg + amount); }
  // The level-end popup counts up the shown numbers itself.
  void IncreaseCoinWithoutDisplay(int amount);
  void IncreaseEggWithoutDisplay(int amount);
  // An enemy's coins: counted for the level's end and shown as a floating number at `pos`.
  void InCreaseCoinInLevelEffectInLevel(const engine::Vector2& pos, int coin);
  bool IsEnoughCoin(int price) const { return currentCoin >= price; }
  // A shop purchase of a Coin or Egg gun: the balance goes down by the price
  // and the gun is unlocked as one write to the store, or nothing changes
  // (false: not for sale, already owned, too little money, or the write failed).
  bool SpendAndUnlockGun(const GunInfo& gun);
  bool IsEnoughEgg(int price) const { return currentEgg >= price; }
  // What the coin and egg counters show.
  int DisplayedCoin() const { return displayedCoin_; }
  int DisplayedEgg() const { return displayedEgg_; }

  // Guns and trains.
  const GunInfo* CurrentGunInfo() const;
  const GunInfo* CurrentGunInfoBy(int id) const;
  void SetupGunUnlocked();
  void AssignNewGun(int gunId);
  // Store "CurrentGun" and remember the id only.
  void AssignNewGunOnlyIndex(int gunId);
  // The train gun takes the current gun's record (as a change when asked).
  void AssignCurrentGunInfo(bool isChangeGun);
  void AssignNewTrain(int trainId);
  // In a level: false (and no sound) when the gun is already equipped.
  bool ChangeGun(int newGunId);
  // A change-gun button was pressed: equip its gun, then give it another owned gun.
  void ChangeGun(ChangeGunUi& ui);
  void SetupStartChangeGunButton();
  // An owned gun other than the current one, or 0 when there is none.
  int RandomNewGun();
  void StartCooldown();
  void SetUpChangeGunCooldown(int cooldownTime);

  // Tables (the scene's data; owned by the game's data).
  const TrainExpData* trainExpData = nullptr;
  const TrainData* trainData = nullptr;
  const GunData* gunData = nullptr;
  // The reward bar's steps (none: a win goes straight to the win popup).
  const RewardProcessData* rewardProcessData = nullptr;

  ScreenName screenName = ScreenName::Home;
  int currentTrainIndex = 1;
  int currentGunIndex = 1;
  float totalExp = 0.0f;
  int currentTrainLevel = 1;
  int levelTrainIncreased = 0;
  int coinLostInLevel = 0;
  bool isChangeTimeScale = false;
  Egg* egg = nullptr;
  bool isHasEgg = false;
  int eggLostCount = 0;
  bool isReviveShown = false;
  std::vector<int> gunUnlocked;
  std::vector<ChangeGunUi*> changeGunUis;
  ExpProcessUI* expProcessUi = nullptr;
  // Where the egg lands and how it drifts (scene values).
  float eggJumpPower = 1.5f;
  float eggJumpTime = 0.5f;
  float eggMinY = -4.2f;
  float eggMaxY = -2.7f;
  float eggLeaveX = -15.0f;

  // How many times the gun was re-equipped as a change (the train's gun-change effect).
  int gunChangeCount = 0;
  // The level number handed to the last ShowTrainGunProcess (what the reward screens will show).
  int lastLevelPassed = 0;

  // The app went to the background (true) or came back.
  void OnApplicationPause(bool paused) override;

 protected:
  void OnCreate() override;

 private:
  void ShowBalances() const;
  void ApplyTravelPause(bool paused);
  void RestartExpBar();
  // `id` when the table (of tableCount real entries; -1 for no table) has it, else 1, stored under `key`.
  static int ValidItemId(int id, int tableCount, const char* key, const char* what);
  std::vector<int> OwnedGunsOtherThanCurrent() const;

  int currentCoin = 0;
  int currentEgg = 0;
  int displayedCoin_ = 0;
  int displayedEgg_ = 0;
};

}  // namespace game
