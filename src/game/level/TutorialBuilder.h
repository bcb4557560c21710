// Registers the "Tutorial" template the level flow loads for a new player's
// first level. It builds, under the object it is placed in (the in-game
// screen):
//   Tutorial (stretched; the Tutorial component)
//     Frame      the spotlight, centred on the gun when created
//       Bg       the dark overlay (bgRect), the whole screen and then some
//       Top, Bot the ends of the hand's path, from the spotlight's centre
//     Hand       the hand: its image, its skeleton ("Touch"), its animator
//     MyButton   an invisible full-screen button: the tap that ends it
#pragma once

namespace engine {
class Scene;
class SkeletonLibrary;
}  // namespace engine

namespace game {

struct TutorialSceneValues;

// `skeletons` (may be null: the hand then has no animations) must outlive the scene.
void RegisterTutorialPrefab(engine::Scene& scene, const TutorialSceneValues& values,
                            const engine::SkeletonLibrary* skeletons);

}  // namespace game
