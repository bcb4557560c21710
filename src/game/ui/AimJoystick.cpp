/*
 * Places a floating joystick's base relative to the gun. A finger press is worked out from world
 * directions but offset in screen pixels, while a virtual press is laid out in world units and
 * then converted to screen points. Both paths find the gun through GunPosition, and both releases
 * end in HideBase.
 */
#include "game/ui/AimJoystick.h"
#include "game/util/Direction.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/BaseGun.h"
#include "game/train/TrainController.h"

namespace game {

void AimJoystick::OnCreate() {
  FloatingJoystick::OnCreate();
  if (Background() != nullptr) {
    restAnchoredPosition = Background()->AnchoredPosition();
  }
}

engine::Vector3 AimJoystick::GunPosition() {
  if (gun == nullptr) {
    TrainController* train = TrainController::InstanceIfAny();
    // Instance() is called only once the scene is known to hold a TrainController. The transform
    // found is kept in gun, so later calls skip the search.
    if (train == nullptr && GetScene().FindObjectOfType<TrainController>() != nullptr) {
      train = &TrainController::Instance();
    }
    if (train != nullptr && train->Gun() != nullptr) {
      gun = &train->Gun()->GetTransform();
    }
  }
  return gun != nullptr ? gun->Position() : engine::Vector3{};
}

engine::Vector2 AimJoystick::WorldToScreen(const engine::Vector3& world) const {
  if (Background() != nullptr) {
    if (const engine::Canvas* canvas = Background()->RootCanvas()) {
      return canvas->WorldToScreen(world);
    }
  }
  if (const engine::Camera2D* camera = engine::Camera2D::Main(GetScene())) {
    return camera->WorldToScreen(world);
  }
  return world.XY();
}

engine::Vector2 AimJoystick::PressBaseScreenPosition(const engine::Vector2& q) {
  const engine::Camera2D* camera = engine::Camera2D::Main(GetScene());
  const engine::Vector3 finger = camera != nullptr ? camera->ScreenToWorld(q) : engine::Vector3{q.x, q.y, 0.0f};
  engine::Vector3 v = GunPosition() - finger;
  const float length = v.Magnitude();
  v = DirectionOrZero(v, length);
  // Flipping y together with the absolute x keeps the base on the line through gun and finger,
  // never left of the finger. A direction of (-0.6, -0.8) gives an offset of (180, 240).
  const float side = v.x > 0.0f ? 1.0f : -1.0f;
  return {q.x + std::fabs(v.x) * kPressBaseDistance, q.y + side * v.y * kPressBaseDistance};
}

void AimJoystick::OnPointerUp(const engine::PointerEvent& event) {
  FloatingJoystick::OnPointerUp(event);
  // Runs after the base class's release, so the rest position is applied last.
  HideBase();
}

void AimJoystick::HideBase() {
  if (Background() != nullptr) {
    Background()->SetAnchoredPosition(restAnchoredPosition);
    Background()->Object().SetActive(false);
  }
}

void AimJoystick::VirtualReleaseBase() {
  VirtualRelease();
  HideBase();
}

void AimJoystick::VirtualPressAtWorld(const engine::Vector3& h) {
  const engine::Vector3 g = GunPosition();
  engine::Vector2 v{g.x - h.x, g.y - h.y};
  // The gun's z counts in the length, so the offset shrinks below one unit when z is not 0.
  const float length = engine::Vector3{v.x, v.y, g.z}.Magnitude();
  v = DirectionOrZero(v, length);
  const float side = v.x > 0.0f ? 1.0f : -1.0f;
  const engine::Vector3 base{h.x + std::fabs(v.x), h.y + side * v.y, 0.0f};
  const engine::Vector3 handle{h.x, h.y, 0.0f};
  VirtualPress(WorldToScreen(handle), WorldToScreen(base));
  if (Handle() != nullptr) {
    // Set after the press so the handle ends exactly on h, keeping its own depth.
    const float z = Handle()->GetTransform().Position().z;
    Handle()->GetTransform().SetPosition({handle.x, handle.y, z});
  }
}

}  // namespace game
