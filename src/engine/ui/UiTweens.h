// Tweens aimed at UI and world-drawing components.
//
// The tween manager animates named floats through a getter and a setter;
// these bind them to the components (alpha, fill amount, scroll position)
// and make the component's object the tween's target, so the tween dies with
// the object and answers the by-object kill / pause / play. Each returns the
// tween for the usual chaining (.SetEase, .SetId, .OnComplete ...).
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RecyclingListView;
class RectTransform;
class Renderer2D;
class TweenManager;
class UiGraphic;
class UiImage;

namespace UiTweens {

Tween Fade(TweenManager& tweens, UiGraphic& graphic, float alpha, float duration);
Tween Fade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration);
Tween Fade(TweenManager& tweens, Renderer2D& renderer, float alpha, float duration);
Tween FillAmount(TweenManager& tweens, UiImage& image, float fill, float duration);
// A rect's size (its sizeDelta: the size itself for point anchors) and anchored position.
Tween SizeDelta(TweenManager& tweens, RectTransform& rect, const Vector2& size, float duration);
Tween AnchoredPosition(TweenManager& tweens, RectTransform& rect, const Vector2& position, float duration);
// The list's scroll position (a reel's spin); pair with SetSpeedBased for a speed.
Tween ScrollPosition(TweenManager& tweens, RecyclingListView& list, float position, float duration);

}  // namespace UiTweens

}  // namespace engine
