/*
 * Replaces the string only when it differs, and parses the runs on the next request after that.
 */
#include "engine/ui/TextMesh.h"

namespace engine {

void TextMesh::SetText(std::string_view text) {
  if (text == text_) {
    return;
  }
  text_.assign(text.data(), text.size());
  runsDirty_ = true;
}

const std::vector<TextRun>& TextMesh::Runs() const {
  if (runsDirty_) {
    RichText::Parse(text_, runs_);
    runsDirty_ = false;
  }
  return runs_;
}

}  // namespace engine
