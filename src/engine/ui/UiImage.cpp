/*
 * Sizes an image to its sprite and works out which part of the rect a straight fill leaves
 * visible.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool UiImage::SetNativeSize() { return SetNativeSize(UiSystem::Of(GetScene()).Sprites()); }

bool UiImage::SetNativeSize(const SpriteCatalog& sprites) {
  const SpriteInfo* info = sprites.Find(sprite_);
  if (info == nullptr) {
    Log::Warn("ui: image '{}' has no size for sprite '{}'; size left as it is", Object().Name(), sprite_);
    return false;
  }
  GetRectTransform().SetSize(SpriteCatalog::NativeUiSize(*info));
  return true;
}

Rect UiImage::FilledLocalRect() {
  Rect r = GetRectTransform().LocalRect();
  if (type_ != ImageType::Filled) {
    return r;
  }
  if (fillMethod_ == FillMethod::Horizontal) {
    const float shown = r.width * fillAmount_;
    // The rect is measured from its low edge, so a fill from the right must also shift x, before
    // the width shrinks: width 200 at amount 0.25 shows 50, and x moves up by 150.
    if (fillOrigin_ == 1) {
      r.x += r.width - shown;
    }
    r.width = shown;
  } else if (fillMethod_ == FillMethod::Vertical) {
    const float shown = r.height * fillAmount_;
    if (fillOrigin_ == 1) {
      r.y += r.height - shown;
    }
    r.height = shown;
  }
  return r;
}

}  // namespace engine
