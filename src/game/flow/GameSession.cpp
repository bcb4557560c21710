#include "game/flow/GameSession.h"

#include "engine/core/Scene.h"
#include "game/combat/GunData.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/flow/GameManager.h"
#include "game/services/RemoteConfigKeys.h"
#include "game/train/TrainData.h"
#include "game/ui/UiManager.h"

namespace game {

std::uint64_t GameSession::LevelSeed(std::uint64_t runSeed, int setUpIndex) {
  if (setUpIndex == 0) {
    return runSeed;
  }
  // splitmix64's finaliser over the run's seed and the index: streams that
  // share nothing for neighbouring indices.
  std::uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(setUpIndex);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void GameSession::OnCreate() {
  Singleton<GameSession>::OnCreate();
  // The scene was made with the run's seed and has drawn nothing yet.
  runSeed_ = GetScene().GetRandom().Seed();
}

void GameSession::OnStart() {
  ReserveSaveRoom();
  UiManager::Instance().Launch();
}

void GameSession::ReserveSaveRoom() {
  // Every key the game may write: the fixed ones, two per gun (owned, and
  // the adverts watched towards it), one per train, and the remote values
  // kept for the next launch. A gun claimed in the middle of a level is then
  // saved without the store growing.
  std::size_t keys = SavedKeyName::kFixedKeys.size() + kRemoteConfigKeyCount;
  if (const GameManager* manager = GameManager::InstanceIfAny()) {
    keys += manager->gunData != nullptr ? 2 * static_cast<std::size_t>(manager->gunData->Count()) : 0;
    keys += manager->trainData != nullptr ? static_cast<std::size_t>(manager->trainData->Count()) : 0;
  }
  SavedStore::Reserve(keys);
}

void GameSession::BeginLevelSetUp() {
  GetScene().GetRandom().Reseed(LevelSeed(runSeed_, levelsSetUp_));
  ++levelsSetUp_;
}

}  // namespace game
