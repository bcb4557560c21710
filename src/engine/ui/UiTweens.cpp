/*
 * Binds single properties of components to tweens. Each function hands the manager a getter and a
 * setter that work through a raw pointer, then makes the component's object the target. The
 * lambdas own nothing, so the component has to stay alive for as long as the tween reads or writes
 * it; the target link covers the case where the whole object goes.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Renderer2D.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"

namespace engine::UiTweens {

Tween Fade(TweenManager& tweens, UiGraphic& graphic, float alpha, float duration) {
  UiGraphic* g = &graphic;
  return tweens.Fade([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
      .SetTarget(&graphic.Object());
}

Tween Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return tweens.Fade([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
      .SetTarget(&group.Object());
}

Tween Fade(TweenManager& tweens, Renderer2D& renderer, float alpha, float duration) {
  Renderer2D* r = &renderer;
  return tweens.Fade([r] { return r->Alpha(); }, [r](float a) { r->SetAlpha(a); }, alpha, duration)
      .SetTarget(&renderer.Object());
}

Tween FillAmount(TweenManager& tweens, UiImage& image, float fill, float duration) {
  UiImage* i = &image;
  return tweens.FillAmount([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, fill, duration)
      .SetTarget(&image.Object());
}

// The tween runs on Vector3 values, so the size is widened for the getter and the end value, and
// XY() drops the third component on every write. An end size of (200, 80) therefore reaches
// SetSizeDelta as those two numbers. AnchoredPosition works the same way.
Tween SizeDelta(TweenManager& tweens, RectTransform& rect, const Vector2& size, float duration) {
  RectTransform* r = &rect;
  return tweens
      .To([r] { return Vector3(r->SizeDelta()); }, [r](const Vector3& v) { r->SetSizeDelta(v.XY()); }, Vector3(size),
          duration)
      .SetTarget(&rect.Object());
}

Tween AnchoredPosition(TweenManager& tweens, RectTransform& rect, const Vector2& position, float duration) {
  RectTransform* r = &rect;
  return tweens
      .To([r] { return Vector3(r->AnchoredPosition()); }, [r](const Vector3& v) { r->SetAnchoredPosition(v.XY()); },
          Vector3(position), duration)
      .SetTarget(&rect.Object());
}

Tween ScrollPosition(TweenManager& tweens, RecyclingListView& list, float position, float duration) {
  RecyclingListView* l = &list;
  return tweens.To([l] { return l->ScrollPosition(); }, [l](float p) { l->SetScrollPosition(p); }, position, duration)
      .SetTarget(&list.Object());
}

}  // namespace engine::UiTweens
