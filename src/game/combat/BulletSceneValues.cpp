#include "game/combat/BulletSceneValues.h"

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

void ReadBulletSceneValues(JsonFields& root, std::vector<std::string>& errors, BulletSceneValues& out) {
  (void)root;
  (void)errors;
  (void)out;
}

void CheckBulletSceneSkeletons(const BulletSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems) {
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
