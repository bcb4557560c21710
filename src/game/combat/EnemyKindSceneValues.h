// The values only one enemy kind's template has (data/scene.json, inside
// each entry of "enemies"): ranges, offsets, durations, circuits and the
// extra animation names of the kind.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SkeletonData;
}

namespace game {

class JsonFields;

struct EnemyKindSceneValues {};

// Reads the kind's own fields of one template object (`kind` is its EnemyName value).
void ReadEnemyKindValues(JsonFields& enemy, int kind, EnemyKindSceneValues& out);
// The kind's extra animation names against the template's skeleton; `path`
// is the template's message prefix ("scene.json: enemies[2].").
void CheckEnemyKindSkeleton(const EnemyKindSceneValues& values, const engine::SkeletonData& skeleton,
                            const std::string& path, std::vector<std::string>& problems);

}  // namespace game
