/*
 * Splits a text into runs lazily: SetText only marks them stale, and the next Runs() call parses.
 */
#include "engine/ui/UiText.h"

namespace engine {

void UiText::SetText(std::string_view text) {
  if (text == text_) {
    return;
  }
  text_.assign(text.data(), text.size());
  runsDirty_ = true;
}

const std::vector<TextRun>& UiText::Runs() const {
  if (runsDirty_) {
    RichText::Parse(text_, runs_);
    runsDirty_ = false;
  }
  return runs_;
}

}  // namespace engine
