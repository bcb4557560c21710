// Builds the station's repair crew from the scene values: one hidden object
// per member, carrying the kind's component, a "Body" child with the
// skeleton (mirrored to face) and, when the member has one, the sparks'
// effect object named as the data says (the window draws it by that name).
#pragma once

#include <vector>

namespace engine {
class Scene;
class SkeletonLibrary;
}  // namespace engine

namespace game {

class BaseStaff;
struct StaffSceneValues;

std::vector<BaseStaff*> BuildStaffs(engine::Scene& scene, const std::vector<StaffSceneValues>& values,
                                    const engine::SkeletonLibrary* skeletons);

}  // namespace game
