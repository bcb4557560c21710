// A UI text: the raw string as the game wrote it, inline icon tags included,
// with its colour, font size and alignment.
//
// The string is kept exactly as set ("+5<sprite name=coin1>"); Runs() gives
// the renderer the text split into text, icon and line-break runs (see
// RichText), parsed again only after the text changed. Texts are not raycast
// targets unless asked to be: a label laid over a button must not take the
// button's touches.
#pragma once

#include <string_view>

#include "engine/ui/RichText.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class UiText : public UiGraphic, public TextContent {
 public:
  UiText() : UiGraphic(UiGraphicKind::Text, false) {}
  explicit UiText(std::string_view text) : UiGraphic(UiGraphicKind::Text, false), TextContent(text) {}

  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

 private:
  bool wordWrap_ = true;
};

}  // namespace engine
