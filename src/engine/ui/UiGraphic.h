// What the UI draws: the common part of images and texts.
//
// A graphic has a colour (with the alpha that fades animate) and a
// raycast-target flag: only raycast targets catch touches, and a touch that
// hits one is routed to the nearest pointer handler above it (a button, the
// joystick), or swallowed when there is none (the input barrier). Its rect is
// the object's RectTransform, added on first use when the object has none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class UiGraphicKind { Image, Text };

class UiGraphic : public Component {
 public:
  UiGraphicKind Kind() const { return kind_; }
  RectTransform& GetRectTransform();

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  // The colour's alpha (what Fade tweens read and write).
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Alpha as drawn: the colour's alpha times the canvas groups above.
  float EffectiveAlpha() const;

  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  UiGraphic(UiGraphicKind kind, bool raycastTarget) : kind_(kind), raycastTarget_(raycastTarget) {}
  void OnCreate() override;

 private:
  UiGraphicKind kind_;
  Color color_{};
  bool raycastTarget_;
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
