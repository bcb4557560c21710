// A UI text: the raw string as the game wrote it, inline icon tags included,
// with its colour, font size and alignment.
//
// The string is kept exactly as set ("+5<sprite name=coin1>"); Runs() gives
// the renderer the text split into text, icon and line-break runs (see
// RichText), parsed again only after the text changed. Texts are not raycast
// targets unless asked to be: a label laid over a button must not take the
// button's touches. SetTextFormatted writes a formatted value without a
// temporary string, for counters that change every frame.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class UiText : public UiGraphic {
 public:
  static constexpr float kDefaultFontSize = 36.0f;

  UiText() : UiGraphic(UiGraphicKind::Text, false) {}
  explicit UiText(std::string_view text) : UiText() { text_ = text; }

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
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

  // The text's runs, parsed when first asked for after a change.
  const std::vector<TextRun>& Runs() const;

 private:
  std::string text_;
  float fontSize_ = kDefaultFontSize;
  TextAlignment alignment_ = TextAlignment::Center;
  bool wordWrap_ = true;
  mutable std::vector<TextRun> runs_;
  mutable bool runsDirty_ = true;
};

}  // namespace engine
