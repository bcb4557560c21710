/*
 * Resolves a graphic's RectTransform on creation or first use and caches the pointer, and
 * multiplies its colour alpha by the canvas groups' alpha.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& UiGraphic::GetRectTransform() {
  if (rect_ == nullptr) {
    rect_ = &RectTransform::Of(Object());
  }
  return *rect_;
}

float UiGraphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(Object()); }

void UiGraphic::OnCreate() { GetRectTransform(); }

}  // namespace engine
