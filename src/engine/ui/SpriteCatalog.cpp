/*
 * Stores sprite sizes and pivots by name and scales pixel sizes to canvas units.
 */
#include "engine/ui/SpriteCatalog.h"

namespace engine {

void SpriteCatalog::Register(std::string_view name, const SpriteInfo& info) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) {
    // Overwrites in place, so pointers handed out by Find stay valid and show the new values.
    it->second = info;
    return;
  }
  sprites_.emplace(std::string(name), info);
}

void SpriteCatalog::RegisterCentered(std::string_view name, float width, float height, float pixelsPerUnit) {
  SpriteInfo info;
  info.width = width;
  info.height = height;
  info.pivot = {width * 0.5f, height * 0.5f};
  info.pixelsPerUnit = pixelsPerUnit;
  Register(name, info);
}

const SpriteInfo* SpriteCatalog::Find(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it != sprites_.end() ? &it->second : nullptr;
}

Vector2 SpriteCatalog::NativeUiSize(const SpriteInfo& info) {
  const float ppu = info.pixelsPerUnit > 0.0f ? info.pixelsPerUnit : kReferencePixelsPerUnit;
  // A sprite 200 pixels wide at 50 pixels per unit gets scale 2 and measures 400 canvas units.
  const float scale = kReferencePixelsPerUnit / ppu;
  return {info.width * scale, info.height * scale};
}

}  // namespace engine
