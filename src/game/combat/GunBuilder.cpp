/*
 * Assembles the train gun and its aiming joystick as scene objects from plain value structs.
 * BuildTrainGun adds the animation and the Gun to an object that already exists, hangs the aim
 * points below it, stores their transforms in the Gun's pointer fields, and then copies the tuning
 * numbers. BuildAimJoystick makes its own objects under a UI parent and gives the joystick its
 * base and handle. Both return a reference to a component owned by its scene object, and each
 * holds a build scope until it returns.
 */
#include "game/combat/GunBuilder.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/combat/Gun.h"
#include "game/combat/GunSceneValues.h"
#include "game/ui/AimJoystick.h"

namespace game {

namespace {

// The position is local to the parent, so the choice of parent decides whether a point turns with
// the aim pivot or stays fixed to the gun.
engine::Transform& AddPoint(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                            const engine::Vector3& localPosition) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(localPosition);
  return object.GetTransform();
}

}  // namespace

Gun& BuildTrainGun(engine::Scene& scene, engine::SceneObject& gunObject, const GunSceneValues& values,
                   const engine::SkeletonLibrary* skeletons) {
  // Held to the end of the function, so the Gun's pointers and numbers are all set before this
  // scope closes.
  engine::Scene::BuildScope build(scene);
  engine::SkeletonAnimation& skeleton = gunObject.AddComponent<engine::SkeletonAnimation>();
  skeleton.startingAnimation = values.idleAnim;
  // Neither a null library nor an unknown name stops the build: the gun is still assembled, only
  // without skeleton data.
  if (skeletons != nullptr) {
    if (auto data = skeletons->Find(values.skeleton)) {
      skeleton.SetSkeletonData(std::move(data));
    } else {
      engine::Log::Warn("train gun: no skeleton \"{}\"", values.skeleton);
    }
  }

  Gun& gun = gunObject.AddComponent<Gun>();
  engine::SceneObject& pivot = AddPoint(scene, gunObject, "AimPivot", values.pivotPos).Object();
  gun.ikMove = &AddPoint(scene, pivot, "IkMove", values.ikMovePos);
  gun.spawnBulletTran = &AddPoint(scene, pivot, "SpawnBullet", values.spawnBulletPos);
  // The bullet point and the muzzle point get the same angle; changing one alone would tilt a
  // double shot's row against the bullets' course.
  gun.spawnBulletTran->SetLocalEulerAngles({0.0f, 0.0f, values.spawnAngle});
  gun.spawnMuzzle = &AddPoint(scene, pivot, "SpawnMuzzle", values.spawnMuzzlePos);
  gun.spawnMuzzle->SetLocalEulerAngles({0.0f, 0.0f, values.spawnAngle});
  gun.handPoses.reserve(values.handPoses.size());
  for (std::size_t i = 0; i < values.handPoses.size(); ++i) {
    engine::Transform& grip = AddPoint(scene, pivot, "HandPos" + std::to_string(i), values.handPoses[i]);
    grip.Object().ReserveChildren(1);  // the gun handler's hand, hung on it in the middle of a level
    gun.handPoses.push_back(&grip);
  }
  // Child of the gun object, not of the pivot, so IkMove's place is rebuilt by adding both
  // offsets. With the default values, (0, 0, 0) + (1.2, 0, 0) puts it at (1.2, 0, 0), exactly on
  // IkMove. The sum holds because the pivot has been given no rotation yet.
  gun.ikControl = &AddPoint(scene, gunObject, "IkControl", values.pivotPos + values.ikMovePos);
  gun.resetPos = &AddPoint(scene, gunObject, "ResetPos", values.resetPos);

  gun.shootAnim = values.shootAnim;
  gun.idleAnim = values.idleAnim;
  gun.offsetZ = values.offsetZ;
  gun.speed = values.speed;
  gun.minAngle = values.minAngle;
  gun.maxAngle = values.maxAngle;
  gun.minDistance = values.minDistance;
  return gun;
}

AimJoystick& BuildAimJoystick(engine::Scene& scene, engine::SceneObject& uiParent,
                              const AimJoystickSceneValues& values) {
  engine::Scene::BuildScope build(scene);
  engine::RectTransform& area = engine::RectTransform::Create(scene, "Joystick", &uiParent);
  area.Stretch();
  // The touch area catches touches but is not seen.
  area.Object().AddComponent<engine::UiImage>().SetAlpha(0.0f);

  engine::RectTransform& background = engine::RectTransform::Create(scene, "Background", &area.Object());
  background.SetSizeDelta(values.backgroundSize.XY());
  background.SetAnchoredPosition(values.restPosition.XY());
  background.Object().AddComponent<engine::UiImage>(values.backgroundSprite);

  // A child of the background, so it moves along whenever the base is moved.
  engine::RectTransform& handle = engine::RectTransform::Create(scene, "Handle", &background.Object());
  handle.SetSizeDelta(values.handleSize.XY());
  handle.Object().AddComponent<engine::UiImage>(values.handleSprite);

  AimJoystick& joystick = area.Object().AddComponent<AimJoystick>();
  joystick.handleRange = values.handleRange;
  joystick.deadZone = values.deadZone;
  joystick.extraAngle = values.extraAngle;
  joystick.SetGraphics(&background, &handle);
  return joystick;
}

}  // namespace game
