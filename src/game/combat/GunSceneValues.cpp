#include "game/combat/GunSceneValues.h"

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

void ReadGunSceneValues(JsonFields& root, std::vector<std::string>& errors, GunSceneValues& out) {
  (void)root;
  (void)errors;
  (void)out;
}

void CheckGunSceneSkeletons(const GunSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems) {
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
