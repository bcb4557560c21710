// A text drawn in the world (damage numbers, coin rewards over the field).
//
// Like a UI text it keeps the raw string with its inline icon tags and gives
// the renderer its runs; the font size is in points and the character size
// is world units per point, so a 36-point text with character size 0.01 is
// 0.36 world units tall. Alignment places the text's box around the object's
// position (Center: the box is centred on it).
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Renderer2D.h"
#include "engine/ui/RichText.h"

namespace engine {

class TextMesh : public Renderer2D {
 public:
  static constexpr float kDefaultFontSize = 36.0f;
  static constexpr float kDefaultCharacterSize = 0.01f;

  TextMesh() : Renderer2D(Renderer2DKind::Text) {}
  explicit TextMesh(std::string_view text) : TextMesh() { text_ = text; }

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  template <typename... Args>
  void SetTextFormatted(fmt::format_string<Args...> format, Args&&... args) {
    fmt::memory_buffer buffer;
    fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
    SetText(std::string_view(buffer.data(), buffer.size()));
  }

  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 0.0f ? size : kDefaultFontSize; }
  float CharacterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size > 0.0f ? size : kDefaultCharacterSize; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // Height of one line in world units before the object's scale.
  float LineHeight() const { return fontSize_ * characterSize_; }

  const std::vector<TextRun>& Runs() const;

 private:
  std::string text_;
  float fontSize_ = kDefaultFontSize;
  float characterSize_ = kDefaultCharacterSize;
  TextAlignment alignment_ = TextAlignment::Center;
  mutable std::vector<TextRun> runs_;
  mutable bool runsDirty_ = true;
};

}  // namespace engine
