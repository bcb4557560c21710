/*
 * Keeps the crates' shared state and passes pause, resume and hide calls on to whichever crates
 * exist. A crate pointer may be null at any time, so each call checks it first. SpawnTnt fills
 * tntBooster through an asynchronous load and reuses that crate afterwards.
 */
#include "game/combat/BoosterManager.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/MedkitBooster.h"
#include "game/combat/TntBooster.h"
#include "game/train/TrainController.h"

namespace game {

void BoosterManager::ResetCountSpawned() {
  currentTntSpawned = 0;
  currentMedkitSpawned = 0;
  isFirstSpawnMedkit = false;
}

void BoosterManager::StopMoveAll() {
  if (tntBooster != nullptr) {
    tntBooster->StopMove();
  }
  if (medkitBooster != nullptr) {
    medkitBooster->StopMove();
  }
}

void BoosterManager::ContinueMoveAll() {
  if (tntBooster != nullptr) {
    tntBooster->ContinueMove();
  }
  if (medkitBooster != nullptr) {
    medkitBooster->ContinueMove();
  }
}

// Hides the objects without destroying them, so the pointers stay valid for reuse. The spawn
// counters are left to ResetCountSpawned.
void BoosterManager::ResetNewLevel() {
  if (healMedkit != nullptr) {
    healMedkit->SetActive(false);
  }
  if (tntBooster != nullptr) {
    tntBooster->Object().SetActive(false);
  }
  if (medkitBooster != nullptr) {
    medkitBooster->Object().SetActive(false);
  }
}

void BoosterManager::StopDelayToShowMedkit() {
  const TrainController* train = TrainController::InstanceIfAny();
  // The limit itself counts as healthy: with 0.5, a train at 0.4 changes nothing, while one at
  // exactly 0.5 clears the flag and stops the check.
  if (train == nullptr || train->PercentHp() < values.maxHpToShowMedkit) {
    return;
  }
  isFirstSpawnMedkit = false;
  StopRoutine(delayCheckToShowMedkit);
  delayCheckToShowMedkit = {};
}

void BoosterManager::SpawnTnt() {
  if (tntBooster != nullptr) {
    tntBooster->Object().SetActive(true);
    tntBooster->SetUp();
    return;
  }
  if (isTntLoading_) {
    return;  // the crate is on its way
  }
  isTntLoading_ = true;
  GetScene().Assets().LoadAsync(kTntAsset, [this](const engine::Prefab* prefab) {
    // Cleared before the result is examined, so after a failed load or a prefab without the
    // component a later call can try again.
    isTntLoading_ = false;
    engine::SceneObject* crate = prefab != nullptr ? GetScene().Instantiate(*prefab, &Object()) : nullptr;
    tntBooster = crate != nullptr ? crate->GetComponent<TntBooster>() : nullptr;
    if (tntBooster == nullptr) {
      return;
    }
    crate->GetTransform().SetPosition({kParkedXY, kParkedXY, 0.0f});
    tntBooster->SetUp();
  });
}

}  // namespace game
