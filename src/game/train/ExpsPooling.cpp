/*
 * Scatters seeds around a point through the colour's sub-pool and, at the wave's end, runs the
 * pull as a countdown. RespawnAllAndMoveToTrain zeroes expMoveToTrainCount, Send raises it by one
 * per seed and passes MoveToTrainComplete as the arrival callback, and that method lowers it until
 * the last arrival moves the level on. Colours left in expSpawned by seeds that slid away feed the
 * next pull; a reset drops both the list and the count.
 */
#include "game/train/ExpsPooling.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/core/TweenID.h"
#include "game/level/LevelManager.h"
#include "game/train/TrainController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"

namespace game {

void ExpsPooling::OnCreate() { expSpawned.reserve(kExpSpawnedReserve); }

void ExpsPooling::Show(int index, const engine::Vector3& pos) {
  if (ExpMiniActivePooling* sub = CheckAndAddPooling(index)) {
    sub->Show(pos);
  }
}

ExpSeed* ExpsPooling::ShowAndReturn(int index, const engine::Vector3& pos) {
  ExpMiniActivePooling* sub = CheckAndAddPooling(index);
  return sub != nullptr ? sub->ShowAndReturn(pos) : nullptr;
}

void ExpsPooling::ShowWithCountInCircle(int index, const engine::Vector3& pos, float radius, int count) {
  engine::Random& random = GetScene().GetRandom();
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = random.InsideUnitCircle();
    Show(index, {pos.x + p.x * radius, pos.y + p.y * radius, pos.z});
  }
  // Counts the seeds asked for; a negative count, for which the loop makes none, must not lower
  // the total.
  seedsDropped += count > 0 ? count : 0;
}

void ExpsPooling::ShowWithCountInRectangle(int index, const engine::Vector3& pos, float minX, float maxX, float minY,
                                           float maxY, int count) {
  engine::Random& random = GetScene().GetRandom();
  for (int i = 0; i < count; ++i) {
    const float x = random.Range(minX, maxX);
    const float y = random.Range(minY, maxY);
    Show(index, {pos.x + x, pos.y + y, pos.z});
  }
  seedsDropped += count > 0 ? count : 0;
}

void ExpsPooling::RespawnAllAndMoveToTrain() {
  ++pullCount;
  GameManager::Instance().levelTrainIncreased = 0;
  expMoveToTrainCount = 0;
  engine::TweenManager& tweens = GetScene().Tweens();
  // These ids reach the falls and slides of the seeds together; a seed still in its short delay
  // has neither yet, and MoveToTrainToUpLevel ends its timer.
  tweens.Kill(TweenID::ExpMoveBackY);
  tweens.Kill(TweenID::ExpMoveBackX);
  for (auto& [index, sub] : poolingDicts) {
    // By index, and only the copies there are now: sending never adds copies.
    const std::size_t copies = sub->pools.size();
    for (std::size_t i = 0; i < copies; ++i) {
      ExpSeed& seed = *sub->pools[i];
      if (seed.Object().ActiveInScene()) {
        Send(seed);
      }
    }
  }
  engine::Random& random = GetScene().GetRandom();
  // This must follow the loop above: a recreated seed is active at once, so that loop would send
  // it again and raise the count twice for a single arrival.
  for (const ExpSeedType type : expSpawned) {
    const float x = random.Range(kRespawnMinX, kRespawnMaxX);
    const float y = random.Range(kRespawnMinY, kRespawnMaxY);
    if (ExpSeed* seed = ShowAndReturn(static_cast<int>(type), {x, y, 0.0f})) {
      Send(*seed);
    }
  }
  expSpawned.clear();
  if (expMoveToTrainCount == 0) {
    // Nothing to wait for: the arrival count is complete now.
    MoveToTrainComplete();
  }
}

void ExpsPooling::Send(ExpSeed& seed) {
  expMoveToTrainCount += 1;
  engine::Vector3 target = offsetTrain;
  // The target is fixed at the moment of sending and does not follow a train that moves later;
  // without a train the bare offset is the target.
  if (const TrainController* train = TrainController::InstanceIfAny()) {
    target = train->GetTransform().Position() + offsetTrain;
  }
  const float duration = GetScene().GetRandom().Range(startTime, endTime);
  seed.MoveToTrainToUpLevel(target, duration, [this] { MoveToTrainComplete(); });
}

void ExpsPooling::MoveToTrainComplete() {
  // With three seeds the count runs 2, 1, 0 and only the last arrival goes on; an empty pull goes
  // from 0 to -1 and passes the check too.
  expMoveToTrainCount -= 1;
  if (expMoveToTrainCount > 0) {
    return;
  }
  LevelManager& level = LevelManager::Instance();
  if (level.LastAfterAll()) {
    // The level is over: the levels gained in this last pull open no choice.
    if (SelectAbilityPopup* popup = UiManager::Instance().selectAbilityPopup) {
      popup->Close();
    }
    GameManager::Instance().ContinueAll();
    level.DelayNextWaveOrCheckpoint();
    return;
  }
  GameManager::Instance().ShowSelectAbility(1.0f);
}

void ExpsPooling::ResetExpSpawned() {
  GetScene().Tweens().Kill(TweenID::ExpMoveBackX);
  expSpawned.clear();
  // Hiding a seed also kills its drop and flight, so none arrives after the reset.
  ReturnAllToPool();
  expMoveToTrainCount = 0;
}

int ExpsPooling::ActiveSeedCount() const {
  int count = 0;
  for (const auto& [index, sub] : poolingDicts) {
    for (const ExpSeed* seed : sub->pools) {
      count += seed->Object().ActiveInScene() ? 1 : 0;
    }
  }
  return count;
}

}  // namespace game
