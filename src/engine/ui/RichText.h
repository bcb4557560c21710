// Splits a text with inline icon tags into runs a renderer can draw.
//
// Texts keep their tags as written ("Claim <sprite name=coin1> 250"); the
// renderer asks for the runs: plain text, icons by sprite name, and line
// breaks (a '\n' or a <br>). The sprite tag is <sprite name=NAME>, the name
// bare or in single or double quotes, with any other attributes ignored
// (<sprite="atlas" name=coin1 tint=1> is the icon coin1); tag and attribute
// names are case-insensitive. Anything else in angle brackets, or a sprite
// tag without a name, stays in the text as written, so a stray '<' is shown
// rather than eaten. Runs are views into the given string: parse into a
// vector you keep (it is cleared first, its capacity reused) and nothing is
// allocated once it is big enough.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a text sits in its box (UI texts) or around its position (world texts).
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

enum class TextRunKind { Text, Icon, LineBreak };

struct TextRun {
  TextRunKind kind = TextRunKind::Text;
  std::string_view value;  // the text, or the icon's sprite name; empty for a line break

  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  static void Parse(std::string_view text, std::vector<TextRun>& out);
  // The text with icons and tags removed and line breaks as '\n' (for logs and tests).
  static std::string PlainText(std::string_view text);
  // The sprite name of one tag ("<sprite name=coin1>"), or empty when it is not a sprite tag.
  static std::string_view SpriteName(std::string_view tag);
};

// What UI texts and world texts share: the raw string, its font size and
// alignment, and its runs, parsed again only after the text changed.
// SetTextFormatted writes a formatted value without a temporary string, for
// counters that change every frame; the string keeps room for kTextRoom
// characters from the start, so a label rewritten in play (a counter, a
// price) does not allocate.
class TextContent {
 public:
  static constexpr float kDefaultFontSize = 36.0f;
  static constexpr std::size_t kTextRoom = 48;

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

  // The text's runs, parsed when first asked for after a change.
  const std::vector<TextRun>& Runs() const;

 protected:
  TextContent() { text_.reserve(kTextRoom); }
  explicit TextContent(std::string_view text) : TextContent() { text_.assign(text.data(), text.size()); }

 private:
  std::string text_;
  float fontSize_ = kDefaultFontSize;
  TextAlignment alignment_ = TextAlignment::Center;
  mutable std::vector<TextRun> runs_;
  mutable bool runsDirty_ = true;
};

}  // namespace engine
