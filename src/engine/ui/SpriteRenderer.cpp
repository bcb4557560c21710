/*
 * Takes a sprite's unscaled world size from size_ or, for simple sprites, from a fresh catalogue
 * lookup on each call.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vector2 SpriteRenderer::LocalSize() const {
  if (drawMode_ != SpriteDrawMode::Simple) {
    return size_;
  }
  const UiSystem* system = UiSystem::Find(GetScene());
  const SpriteInfo* info = system != nullptr ? system->Sprites().Find(sprite_) : nullptr;
  return info != nullptr ? info->WorldSize() : Vector2{};
}

}  // namespace engine
