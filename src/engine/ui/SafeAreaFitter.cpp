/*
 * Converts the screen's safe area into anchor fractions and refits when the screen's version
 * differs from the one last fitted.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SafeAreaFitter::Fit() {
  const Screen& screen = UiSystem::Of(GetScene()).GetScreen();
  const Vector2 size = screen.Size();
  const Rect& safe = screen.SafeArea();
  RectTransform& rect = RectTransform::Of(Object());
  // On a screen 1000 pixels wide with a safe area from x 50 to 950, the x anchors are 0.05 and
  // 0.95.
  rect.SetAnchors({safe.x / size.x, safe.y / size.y}, {safe.XMax() / size.x, safe.YMax() / size.y});
  rect.SetSizeDelta({0.0f, 0.0f});
  // The pivot sits at its anchor reference, so the rect matches the anchors exactly.
  rect.SetAnchoredPosition({0.0f, 0.0f});
  fittedVersion_ = screen.Version();
  fitted_ = true;
}

void SafeAreaFitter::OnEnable() { Fit(); }

void SafeAreaFitter::OnUpdate() {
  const UiSystem* system = UiSystem::Find(GetScene());
  // The flag is needed because the screen's version and fittedVersion_ both start at 0.
  if (system != nullptr && (!fitted_ || system->GetScreen().Version() != fittedVersion_)) {
    Fit();
  }
}

}  // namespace engine
