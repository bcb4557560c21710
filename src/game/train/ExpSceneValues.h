// The experience seeds' templates and the pull's values (data/scene.json).
#pragma once

#include <string>
#include <vector>

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

struct ExpSceneValues {};

// Reads this feature's sections of scene.json from the root object (strict:
// every field named, messages collected in `errors`; on any problem the
// caller keeps the old values).
void ReadExpSceneValues(JsonFields& root, std::vector<std::string>& errors, ExpSceneValues& out);
// The animation and skeleton names the values use, against the skeletons.
void CheckExpSceneSkeletons(const ExpSceneValues& values, const engine::SkeletonLibrary& skeletons, std::vector<std::string>& problems);

}  // namespace game
