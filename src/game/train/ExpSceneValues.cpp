#include "game/train/ExpSceneValues.h"

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

void ReadExpSceneValues(JsonFields& root, std::vector<std::string>& errors, ExpSceneValues& out) {
  (void)root;
  (void)errors;
  (void)out;
}

void CheckExpSceneSkeletons(const ExpSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems) {
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
