// Builds a gun strip (ChangeGunController over a horizontal recycling list)
// under a popup's panel, from the strip's scene values:
//
//   ChangeGunStrip     the list's viewport, at `at`, `width` wide
//     Content          cells: ChangeGunCellView with its button, Icon, Lock
//     Selecting        the selection frame (moves onto the equipped gun's cell)
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class ChangeGunController;
struct ChangeGunStripSceneValues;

ChangeGunController& BuildChangeGunStrip(engine::Scene& scene, engine::SceneObject& panel,
                                         const ChangeGunStripSceneValues& values, engine::Vector2 at, float width);

}  // namespace game
