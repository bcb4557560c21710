// A UI image: a sprite by name, a colour, and the fill that bars and
// cooldown circles animate.
//
// The renderer draws the sprite into the rect; what this keeps is what game
// code sets. A Filled image shows only the fill amount (0..1) of itself,
// swept by the fill method from the fill origin (origins as numbered for
// each method: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
// radial 90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial
// 180: 0 bottom, 1 left, 2 top, 3 right; radial 360: 0 bottom, 1 right, 2 top,
// 3 left). SetNativeSize sizes the rect to the sprite's registered pixel size
// (see SpriteCatalog). The grayscale colour effect is a flag for the renderer
// (a cooling-down button is drawn in grey). The sprite name keeps room for
// kSpriteRoom characters from the start, so changing an icon in play (a reel
// cell, a gift card) does not allocate.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Rect.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class SpriteCatalog;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class ColorEffect { None, Grayscale };

class UiImage : public UiGraphic {
 public:
  static constexpr std::size_t kSpriteRoom = 32;

  UiImage() : UiGraphic(UiGraphicKind::Image, true) { sprite_.reserve(kSpriteRoom); }
  explicit UiImage(std::string_view sprite) : UiImage() { sprite_.assign(sprite.data(), sprite.size()); }

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string_view sprite) { sprite_.assign(sprite.data(), sprite.size()); }

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Clamped to 0..1 (what FillAmount tweens read and write).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = engine::Clamp01(amount); }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  ColorEffect Effect() const { return effect_; }
  void SetEffect(ColorEffect effect) { effect_ = effect; }
  bool IsGrayscale() const { return effect_ == ColorEffect::Grayscale; }
  void SetGrayscale(bool grayscale) { effect_ = grayscale ? ColorEffect::Grayscale : ColorEffect::None; }

  // Sizes the rect to the sprite's native size from the scene's sprite catalogue.
  // An unknown sprite is logged and leaves the size; returns whether it was known.
  bool SetNativeSize();
  bool SetNativeSize(const SpriteCatalog& sprites);

  // The part of the local rect a horizontal or vertical fill shows (the whole
  // rect for other types and methods; the renderer sweeps radial fills itself).
  Rect FilledLocalRect();

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
  ColorEffect effect_ = ColorEffect::None;
};

}  // namespace engine
