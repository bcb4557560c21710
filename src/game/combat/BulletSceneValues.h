// The bullet templates and the effect pools' templates (data/scene.json).
#pragma once

#include <string>
#include <vector>

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

struct BulletSceneValues {};

// Reads this feature's sections of scene.json from the root object (strict:
// every field named, messages collected in `errors`; on any problem the
// caller keeps the old values).
void ReadBulletSceneValues(JsonFields& root, std::vector<std::string>& errors, BulletSceneValues& out);
// The animation and skeleton names the values use, against the skeletons.
void CheckBulletSceneSkeletons(const BulletSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems);

}  // namespace game
