#include "game/ui/ScaleCamera.h"

#include "engine/ui/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Common.h"

namespace game {

void ScaleCamera::OnCreate() {
  Singleton<ScaleCamera>::OnCreate();
  if (!Object().IsDestroyPending()) {
    Apply();
  }
}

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
}

}  // namespace game
