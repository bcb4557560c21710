// A sprite drawn in the world.
//
// Simple sprites are drawn at their native size (the sprite's pixels over its
// pixels per unit, from the scene's sprite catalogue) times the object's
// scale; sliced and tiled sprites fill `size` instead. Flips mirror the
// picture without touching the transform, so colliders and children stay
// where they are.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Renderer2D.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer2D {
 public:
  SpriteRenderer() : Renderer2D(Renderer2DKind::Sprite) {}
  explicit SpriteRenderer(std::string_view sprite) : SpriteRenderer() { sprite_ = sprite; }

  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string_view sprite) { sprite_.assign(sprite.data(), sprite.size()); }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
  // Drawn size in world units for sliced and tiled sprites (before the object's scale).
  const Vector2& Size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }

  // Size in world units before the object's scale: the native size for simple
  // sprites (zero when the sprite is unknown), `size` otherwise.
  Vector2 LocalSize() const;

 private:
  std::string sprite_;
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
