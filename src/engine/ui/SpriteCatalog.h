// The sizes of the sprites the renderer knows, by sprite name.
//
// Game code refers to sprites by name only; what a sprite looks like is the
// renderer's business. Layout still needs a sprite's pixel size and pivot
// ("set the image to its native size", "the icon's pivot is the sprite's own
// pivot"), so the renderer (or the game's data loader) registers them here.
// Lookups take a string_view and never allocate.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SpriteInfo {
  float width = 0.0f;   // pixels
  float height = 0.0f;  // pixels
  Vector2 pivot{};      // pixels from the bottom-left corner of the sprite
  float pixelsPerUnit = 100.0f;

  // Pivot as a fraction of the size: what a rect's pivot becomes to match the sprite.
  Vector2 NormalizedPivot() const {
    return {width > 0.0f ? pivot.x / width : 0.5f, height > 0.0f ? pivot.y / height : 0.5f};
  }
  // Size in world units when drawn by a sprite renderer at scale 1.
  Vector2 WorldSize() const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return {width / ppu, height / ppu};
  }
};

class SpriteCatalog {
 public:
  // UI canvases count 100 canvas units per world unit of sprite; a sprite made at
  // another density is scaled so that its native UI size stays proportional.
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  // Replaces a sprite of the same name. The pivot is taken as given, (0, 0)
  // included; RegisterCentered is the usual centred sprite.
  void Register(std::string_view name, const SpriteInfo& info);
  void RegisterCentered(std::string_view name, float width, float height, float pixelsPerUnit = 100.0f);
  const SpriteInfo* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::size_t Count() const { return sprites_.size(); }
  void Clear() { sprites_.clear(); }

  // The size a UI image takes at its native size, in canvas units.
  static Vector2 NativeUiSize(const SpriteInfo& info);

 private:
  std::map<std::string, SpriteInfo, std::less<>> sprites_;
};

}  // namespace engine
