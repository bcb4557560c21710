// Dressing the train gun and its joystick from the scene values.
//
// The gun's object (made by the train, at its mount point) receives the
// skeleton and the Gun, and this tree:
//   gun object         SkeletonAnimation, Gun
//     AimPivot         at pivotPos; the gun turns it about z
//       IkMove         ikMovePos: the point on the aim arm
//       SpawnBullet    spawnBulletPos: its local frame lays out a double shot
//       SpawnMuzzle    spawnMuzzlePos: the flash's place, its angle the bullets' course
//       HandPos i      the grip points, turning with the arm
//     IkControl        the target the skeleton aims at, kept on IkMove
//     ResetPos         the rest point of the aim
// The joystick is a full-size touch area under a UI parent with its base and
// handle below it; it is the AimJoystick the screen manager hands the gun,
// so the caller stores it in UiManager::joystick before the scene's build
// scope closes.
#pragma once

namespace engine {
class Scene;
class SceneObject;
class SkeletonLibrary;
}  // namespace engine

namespace game {

class AimJoystick;
class Gun;
struct AimJoystickSceneValues;
struct GunSceneValues;

// The object must not carry a gun yet. With a skeleton library the gun
// starts with values.skeleton's look (missing names are logged).
Gun& BuildTrainGun(engine::Scene& scene, engine::SceneObject& gunObject, const GunSceneValues& values,
                   const engine::SkeletonLibrary* skeletons);

// The joystick under `uiParent` (a UI object; its touch area fills the parent).
AimJoystick& BuildAimJoystick(engine::Scene& scene, engine::SceneObject& uiParent,
                              const AimJoystickSceneValues& values);

}  // namespace game
