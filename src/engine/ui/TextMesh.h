// A text drawn in the world (damage numbers, coin rewards over the field).
//
// Like a UI text it keeps the raw string with its inline icon tags and gives
// the renderer its runs; the font size is in points and the character size
// is world units per point, so a 36-point text with character size 0.01 is
// 0.36 world units tall. Alignment places the text's box around the object's
// position (Center: the box is centred on it).
#pragma once

#include <string_view>

#include "engine/ui/Renderer2D.h"
#include "engine/ui/RichText.h"

namespace engine {

class TextMesh : public Renderer2D, public TextContent {
 public:
  static constexpr float kDefaultCharacterSize = 0.01f;

  TextMesh() : Renderer2D(Renderer2DKind::Text) {}
  explicit TextMesh(std::string_view text) : Renderer2D(Renderer2DKind::Text), TextContent(text) {}

  float CharacterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size > 0.0f ? size : kDefaultCharacterSize; }
  // Height of one line in world units before the object's scale.
  float LineHeight() const { return FontSize() * characterSize_; }

 private:
  float characterSize_ = kDefaultCharacterSize;
};

}  // namespace engine
