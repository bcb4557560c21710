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

}  // namespace engine
