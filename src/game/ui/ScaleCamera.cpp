/*
 * Turns the safe area's shape into camera size, canvas matching and the shared scaler. Apply works
 * out a Shape, writes it to its own fields, the camera, the root canvases and Common, and then
 * places the edge transforms. It runs once at creation and has to run again whenever the screen's
 * size changes.
 */
#include "game/ui/ScaleCamera.h"

#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Common.h"
#include "game/ui/UiManager.h"

namespace game {

void ScaleCamera::OnCreate() {
  Singleton<ScaleCamera>::OnCreate();
  // The base call may mark this object for destruction; such a one must leave the shared camera
  // and scaler alone.
  if (!Object().IsDestroyPending()) {
    Apply();
  }
}

// 2400x1080: aspect 2.222, scale 0.8, size stays 5.175, match 1 (height), scaler 1.25. 1440x1080:
// aspect 1.333, scale 1.333, size 5.175 x 1.333 = 6.9, match 0 (width), scaler 1.
ScaleCamera::Shape ScaleCamera::ShapeFor(float width, float height, float originOrthor) {
  Shape shape;
  const float aspect = width > 0.0f && height > 0.0f ? width / height : kOriginScaler;
  shape.scale = kOriginScaler / aspect;
  shape.orthographicSize = (shape.scale > 1.0f ? shape.scale : 1.0f) * originOrthor;
  shape.matchWidthOrHeight = aspect < kOriginScaler ? 0.0f : 1.0f;
  shape.scaler = shape.scale < 1.0f ? 1.0f / shape.scale : 1.0f;
  return shape;
}

void ScaleCamera::Apply() {
  engine::UiSystem& ui = engine::UiSystem::Of(GetScene());
  const engine::Rect safe = ui.GetScreen().SafeArea();
  const Shape shape = ShapeFor(safe.width, safe.height, originOrthor);
  newScaler = kOriginScaler / shape.scale;
  scale = shape.scale;
  if (canChangeOrthographicSize) {
    if (engine::Camera2D* camera = ui.MainCamera()) {
      camera->SetOrthographicSize(shape.orthographicSize);
    }
  }
  for (engine::Canvas* canvas : ui.Canvases()) {
    if (canvas->IsRootCanvas() && canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize) {
      canvas->SetMatchWidthOrHeight(shape.matchWidthOrHeight);
    }
  }
  Common::SetCameraScaler(Scaler());
  ui.SyncCanvases();
  // Reads the camera's size back, so it comes after the new size is set.
  PlaceEdges();
}

void ScaleCamera::PlaceEdges() {
  const UiManager* manager = UiManager::InstanceIfAny();
  const engine::Camera2D* camera = engine::UiSystem::Of(GetScene()).MainCamera();
  if (manager == nullptr || camera == nullptr) {
    return;
  }
  const engine::Vector3 centre = camera->GetTransform().Position();
  const float halfHeight = camera->OrthographicSize();
  const float halfWidth = halfHeight * camera->Aspect();
  const std::pair<engine::Transform*, engine::Vector3> edges[] = {
      {manager->rightBound, {centre.x + halfWidth, centre.y, 0.0f}},
      {manager->leftBound, {centre.x - halfWidth, centre.y, 0.0f}},
      {manager->topBound, {centre.x, centre.y + halfHeight, 0.0f}},
      {manager->botBound, {centre.x, centre.y - halfHeight, 0.0f}}};
  for (const auto& [edge, at] : edges) {
    if (edge != nullptr) {
      edge->SetPosition(at);
    }
  }
}

}  // namespace game
