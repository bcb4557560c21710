/*
 * Stateless helpers for outside text: the integer parser trims through the shared blank trimmer,
 * drops a plus sign and lets from_chars judge the rest, while the escaper works alone, byte by
 * byte. Trimmed views point into the caller's text, which must outlive them.
 */
#include "game/util/DecimalText.h"

#include <charconv>
#include <system_error>

namespace game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The number's digits: trimmed, and one leading '+' dropped when a digit or
// point follows (from_chars itself takes only '-'); "+-1" stays refused.
std::string_view NumberPart(std::string_view text) {
  text = TrimBlanks(text);
  // The size test leaves a lone "+" in place, for from_chars to refuse.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<int> ParseDecimalInt(std::string_view text) {
  const std::string_view digits = NumberPart(text);
  int value = 0;
  const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
  // "12a" yields 12 but stops short of the end; 2147483648 comes back as out of range. Both give
  // nullopt.
  if (digits.empty() || code != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

std::string EscapedText(std::string_view text, std::size_t maxChars) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < maxChars; ++i) {
    // Unsigned, since a negative char would index kHex out of bounds after the shift.
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '\r': shown += "\\r"; break;
      case '\n': shown += "\\n"; break;
      case '\t': shown += "\\t"; break;
      case '\\': shown += "\\\\"; break;
      default:
        if (byte >= 0x20 && byte < 0x7f) {
          shown.push_back(static_cast<char>(byte));
        } else {
          shown += "\\x";
          // High half first: byte 0x1b gives '1', then 'b'.
          shown.push_back(kHex[byte >> 4]);
          shown.push_back(kHex[byte & 0xf]);
        }
    }
  }
  // The limit counts input bytes, so the escaped result can be four times as long, plus the dots.
  if (text.size() > maxChars) {
    shown += "...";
  }
  return shown;
}

}  // namespace game
