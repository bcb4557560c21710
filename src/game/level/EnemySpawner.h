// Where enemies enter: the spawn points around the screen edge and, per
// enemy kind number, the range of points the kind may use.
//
// The points are the transforms beneath the spawner object (its own left
// out), collected when it is created; one frame later each point's z is set
// to 0, x and y kept. Point 5 is also where bosses and the waiting gunner
// stand. SpawnPos draws a point of the kind's range, drawing again while it
// equals the point used last, so two enemies in a row never share a point.
//
// Guards, so the turn that asks can never hang: a rule of one point whose
// point was used last keeps its point (there is no other to draw); a kind
// with no rule draws from every point (logged once per kind); a rule reaching
// past the points is clipped to them; with no points at all the answer is
// the origin. The redraw is bounded: after many equal draws the next point
// of the range is taken.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class Transform;
}

namespace game {

struct EnemySpawnerSceneData;

struct EnemySpawnPos {
  int index = 0;  // a label for the designer: the kind number
  int startSpawnHour = 0;
  int endSpawnHour = 0;
};

class EnemySpawner : public Singleton<EnemySpawner> {
 public:
  std::vector<engine::Transform*> spawnPoses;
  std::vector<float> percentDirs;
  std::vector<EnemySpawnPos> enemySpawnPoses;
  int oldSpawnPos = 0;

  // Dresses the spawner from scene data: one child object per point, the factors and the rules.
  void SetUp(const EnemySpawnerSceneData& data);

  // The position of a spawn point for one enemy of kind `enemyIndex`; the point's number is left in oldSpawnPos.
  engine::Vector3 SpawnPos(int enemyIndex);
  // World position of point `spawnIndex` (the origin outside the list).
  engine::Vector3 SpawnPosition(int spawnIndex) const;
  // The flying enemies' distance factor of a point (1 outside the list).
  float PercentDir(int spawnIndex) const;

 protected:
  void OnCreate() override;

 private:
  void CollectPoints();
  static void CollectBeneath(engine::SceneObject& object, std::vector<engine::Transform*>& out);
  engine::Routine FlattenPointsNextFrame();

  std::vector<int> warnedKinds_;
};

}  // namespace game
