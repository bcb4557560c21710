// The experience seeds' nested pool: one sub-pool per colour (templates
// indexed by ExpSeedType), scattering seeds where enemies and bosses die,
// remembering the seeds that slid off the screen, and pulling every seed of
// the wave to the train at its end.
//
// The pull: every seed still on screen flies from where it is, and every
// seed that slid away is recreated just off the left edge and flies too;
// each flight time is drawn from [startTime, endTime]. Each arrival adds its
// experience and counts down expMoveToTrainCount; the last one either offers
// the ability choices for the levels gained in this pull or, in the level's
// very last turn, goes straight on. A pull that finds no seed at all
// completes at once, so the level never waits for an arrival that cannot come.
//
// Steady state allocates nothing: copies are reused, expSpawned keeps its
// capacity, and the arrival callback fits in the tween's inline storage.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/train/ExpMiniActivePooling.h"
#include "game/train/ExpSeed.h"
#include "game/train/ExpSeedType.h"
#include "game/util/GenericNestedPooling.h"

namespace game {

class ExpsPooling : public GenericNestedPooling<ExpSeed, ExpMiniActivePooling> {
 public:
  // One entry per seed that slid off the screen since the last pull.
  std::vector<ExpSeedType> expSpawned;
  engine::Vector3 offsetTrain{};
  float startTime = 0.6f;
  float endTime = 1.1f;
  // Seeds still flying to the train in the current pull.
  int expMoveToTrainCount = 0;

  // Statistics for reports and tests: pulls run, seeds scattered.
  int pullCount = 0;
  int seedsDropped = 0;

  // One seed at `pos`, dropping (a colour without a template shows nothing).
  void Show(int index, const engine::Vector3& pos);
  // `count` seeds, each at pos + a random point of the unit disc x radius (z kept): an enemy's death.
  void ShowWithCountInCircle(int index, const engine::Vector3& pos, float radius, int count);
  void ShowWithCountInCircle(ExpSeedType type, const engine::Vector3& pos, float radius, int count) {
    ShowWithCountInCircle(static_cast<int>(type), pos, radius, count);
  }
  // `count` seeds, each at pos + (random x in [minX, maxX], then random y in [minY, maxY], 0): a boss's death.
  void ShowWithCountInRectangle(int index, const engine::Vector3& pos, float minX, float maxX, float minY, float maxY,
                                int count);
  void ShowWithCountInRectangle(ExpSeedType type, const engine::Vector3& pos, float minX, float maxX, float minY,
                                float maxY, int count) {
    ShowWithCountInRectangle(static_cast<int>(type), pos, minX, maxX, minY, maxY, count);
  }
  // One seed at `pos` with no drop, or null without a template.
  ExpSeed* ShowAndReturn(int index, const engine::Vector3& pos);
  // A seed finished its slide off the screen.
  void AddToExpSpawned(ExpSeedType type) { expSpawned.push_back(type); }

  // The end-of-wave pull.
  void RespawnAllAndMoveToTrain();
  // One seed arrived at the train.
  void MoveToTrainComplete();
  // A game reset: every seed hidden, the slid-off ones forgotten.
  void ResetExpSpawned();
  // The same, under the name the game manager's reset uses.
  void ClearExpSpawned() { ResetExpSpawned(); }

  // Seeds shown (dropping, lying, sliding or flying), over all colours.
  int ActiveSeedCount() const;

  // Where the pull recreates a seed that slid away: just off the left edge, low.
  static constexpr float kRespawnMinX = -14.0f;
  static constexpr float kRespawnMaxX = -13.0f;
  static constexpr float kRespawnMinY = -5.0f;
  static constexpr float kRespawnMaxY = -3.0f;
  // Room kept for slid-off seeds, so a long travel does not grow the list mid-level.
  static constexpr std::size_t kExpSpawnedReserve = 512;

 protected:
  void OnCreate() override;

 private:
  void Send(ExpSeed& seed);
};

}  // namespace game
