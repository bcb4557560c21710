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

void ScaleCamera::Apply() {
  engine::UiSystem& ui = engine::UiSystem::Of(GetScene());
  const engine::Rect safe = ui.GetScreen().SafeArea();
  newScaler = safe.height > 0.0f && safe.width > 0.0f ? safe.width / safe.height : kOriginScaler;
  scale = kOriginScaler / newScaler;
  if (canChangeOrthographicSize) {
    if (engine::Camera2D* camera = ui.MainCamera()) {
      camera->SetOrthographicSize(ScalerCamera() * originOrthor);
    }
  }
  for (engine::Canvas* canvas : ui.Canvases()) {
    if (canvas->IsRootCanvas() && canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize) {
      canvas->SetMatchWidthOrHeight(newScaler < kOriginScaler ? 0.0f : 1.0f);
    }
  }
  Common::SetCameraScaler(Scaler());
  ui.SyncCanvases();
}

}  // namespace game
