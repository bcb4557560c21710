/*
 * Holds a run's counters and equipment and drives its pauses. Currencies and the equipped ids live
 * in the saved store as well: creation loads them, and ResetState reads the ids back from there,
 * so a choice of gun or train must be stored to survive the next start. The travel pause is a
 * per-scene flag plus stopped movers and tweens, while the other pause only changes the time
 * scale.
 */
#include "game/core/GameManager.h"

#include "engine/core/Scene.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/core/TweenID.h"
#include "game/level/LevelManager.h"
#include "game/level/ParallaxManager.h"
#include "game/train/TrainController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {

SceneStatic<bool> g_isPauseGame;

// The tweens the travel pause stops and resumes.
constexpr const char* kTravelTweens[] = {TweenID::TrainUIMoveToNextCheckpoint, TweenID::ExpMoveBackX,
                                         TweenID::TrainMoveToCheckpoint};

// A stored train or gun of 0 is read as 1 and written back as 1.
int ReadItemId(const char* key) {
  int id = SavedStore::GetInt(key, 1);
  if (id == 0) {
    id = 1;
    SavedStore::SetInt(key, id);
  }
  return id;
}

}  // namespace

bool GameManager::IsPauseGame() { return g_isPauseGame.Get(); }

void GameManager::SetIsPauseGame(bool paused) { g_isPauseGame.Set(paused); }

void GameManager::OnCreate() {
  Singleton<GameManager>::OnCreate();
  // The base call may have marked this object for destruction; going on would reset the shared
  // abilities on behalf of an object about to vanish.
  if (Object().IsDestroyPending()) {
    return;
  }
  SetCurrentCoin(SavedStore::GetInt(SavedKeyName::CurrentCoin, 0));
  SetCurrentEgg(SavedStore::GetInt(SavedKeyName::CurrentEgg, 0));
  ResetState();
}

void GameManager::SetCurrentCoin(int value) {
  currentCoin = value;
  SavedStore::SetInt(SavedKeyName::CurrentCoin, value);
}

void GameManager::SetCurrentEgg(int value) {
  currentEgg = value;
  SavedStore::SetInt(SavedKeyName::CurrentEgg, value);
}

// Returns the run's progress to its start but leaves currencies, the egg fields and the owned guns
// alone; StartGame deals with the last two.
void GameManager::ResetState() {
  AbilitesSystem::Instance().ResetAbilities();
  currentTrainIndex = ReadItemId(SavedKeyName::CurrentTrain);
  currentGunIndex = ReadItemId(SavedKeyName::CurrentGun);
  levelTrainIncreased = 0;
  totalExp = 0.0f;
  currentTrainLevel = 1;
  isReviveShown = false;
}

void GameManager::StartGame() {
  coinLostInLevel = 0;
  ResetState();
  SetIsPauseGame(false);
  isHasEgg = false;
  eggLostCount = 0;
  SetupGunUnlocked();
}

void GameManager::SetupGunUnlocked() {
  // Gun 1 is the free starting gun; the other guns join with the gun table.
  gunUnlocked.clear();
  gunUnlocked.push_back(1);
}

// Written to the store as well as the field, because ResetState takes the id from the store.
void GameManager::AssignNewGunOnlyIndex(int gunId) {
  SavedStore::SetInt(SavedKeyName::CurrentGun, gunId);
  currentGunIndex = gunId;
}

void GameManager::AssignCurrentGunInfo(bool isChangeGun) {
  // The gun's record is mounted with the gun table; what is kept here is that a change happened.
  if (isChangeGun) {
    ++gunChangeCount;
  }
}

void GameManager::ApplyTravelPause(bool paused) {
  engine::TweenManager& tweens = GetScene().Tweens();
  for (const char* id : kTravelTweens) {
    if (paused) {
      tweens.Pause(id);
    } else {
      tweens.Play(id);
    }
  }
}

void GameManager::PauseAll() {
  SetIsPauseGame(true);
  TrainController::Instance().PauseMove();
  ParallaxManager::Instance().StopMove();
  ApplyTravelPause(true);
}

void GameManager::ContinueAll() {
  SetIsPauseGame(false);
  // At the gate only the flag is cleared: train, background and travel tweens stay stopped, as
  // resuming them would carry the train on from its stop.
  if (LevelManager::Instance().isTrainMovedToBeforeGate) {
    return;
  }
  TrainController::Instance().ContinueMove();
  ParallaxManager::Instance().StartMove();
  ApplyTravelPause(false);
}

void GameManager::PauseGame() { GetScene().GetTime().SetTimeScale(0.0f); }

void GameManager::ContinueGame() { GetScene().GetTime().SetTimeScale(1.0f); }

// Spends one gained level per call. With levelTrainIncreased at 2, the first call shows the popup
// with 1 remaining, the second with 0, and the third closes it, resumes travel and moves the level
// on.
void GameManager::ShowSelectAbility(float delayTimeShowPopup) {
  UiManager& ui = UiManager::Instance();
  if (levelTrainIncreased <= 0) {
    if (ui.selectAbilityPopup != nullptr) {
      ui.selectAbilityPopup->Close();
    }
    ContinueAll();
    LevelManager::Instance().DelayNextWaveOrCheckpoint();
    return;
  }
  levelTrainIncreased -= 1;
  const int remaining = levelTrainIncreased;
  // The count is captured by value, so later level gains do not alter it, while the popup is
  // looked up only when the delay ends, in case it is gone by then.
  GetScene().Tweens().CreateSequence().AppendInterval(delayTimeShowPopup).AppendCallback([remaining] {
    if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup) {
      popup->Show(false, remaining);
    }
  });
}

void GameManager::ShowTrainGunProcess(int levelJustPassed) { lastLevelPassed = levelJustPassed; }

void GameManager::OnApplicationPause(bool paused) {
  engine::Time& time = GetScene().GetTime();
  if (paused) {
    // A repeated pause must not reach the next line: the scale is already 0, so the flag would
    // turn false and the return would leave the game frozen.
    if (isChangeTimeScale) {
      return;
    }
    // Remembers whether this pause is the one that stopped time. If the scale was already 0, say
    // from PauseGame, the flag stays false and coming back does not restart the game.
    isChangeTimeScale = time.TimeScale() == 1.0f;
    time.SetTimeScale(0.0f);
    return;
  }
  if (isChangeTimeScale) {
    time.SetTimeScale(1.0f);
  }
  isChangeTimeScale = false;
}

}  // namespace game
