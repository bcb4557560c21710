// The train gun's scene values (data/scene.json): its aim, pivot and spawn points and animation names.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

struct GunSceneValues {};

// Reads this feature's sections of scene.json from the root object (strict:
// every field named, messages collected in `errors`; on any problem the
// caller keeps the old values).
void ReadGunSceneValues(JsonFields& root, std::vector<std::string>& errors, GunSceneValues& out);
// The animation and skeleton names the values use, against the skeletons.
void CheckGunSceneSkeletons(const GunSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems);

}  // namespace game
