#include "game/combat/EnemyKindSceneValues.h"

#include "engine/anim/SkeletonData.h"
#include "game/util/JsonFields.h"

namespace game {

void ReadEnemyKindValues(JsonFields& enemy, int kind, EnemyKindSceneValues& out) {
  (void)enemy;
  (void)kind;
  (void)out;
}

void CheckEnemyKindSkeleton(const EnemyKindSceneValues& values, const engine::SkeletonData& skeleton,
                            const std::string& path, std::vector<std::string>& problems) {
  (void)values;
  (void)skeleton;
  (void)path;
  (void)problems;
}

}  // namespace game
