/*
 * Cuts a string into text, icon and line-break runs in a forward scan, and caches them for text
 * holders. Parse tries a closed '<' as a sprite tag and then as a break; what matches neither
 * stays in the surrounding text. The runs are views, so TextContent parses lazily from its own
 * string, and runs obtained earlier go stale when SetText changes it.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Reads one attribute "key=value" / "key='value'" / "=value" from body at pos.
// Returns false at the end or on a malformed attribute.
bool NextAttribute(std::string_view body, std::size_t& pos, std::string_view& key, std::string_view& value) {
  while (pos < body.size() && IsSpace(body[pos])) {
    ++pos;
  }
  if (pos >= body.size()) {
    return false;
  }
  const std::size_t keyStart = pos;
  while (pos < body.size() && body[pos] != '=' && !IsSpace(body[pos])) {
    ++pos;
  }
  key = body.substr(keyStart, pos - keyStart);
  // Cleared so that a bare flag does not carry over the previous attribute's value.
  value = {};
  if (pos >= body.size() || body[pos] != '=') {
    return true;  // a bare flag
  }
  ++pos;
  if (pos < body.size() && (body[pos] == '"' || body[pos] == '\'')) {
    const char quote = body[pos++];
    const std::size_t valueStart = pos;
    while (pos < body.size() && body[pos] != quote) {
      ++pos;
    }
    if (pos >= body.size()) {
      return false;  // unclosed quote
    }
    value = body.substr(valueStart, pos - valueStart);
    ++pos;
    return true;
  }
  const std::size_t valueStart = pos;
  while (pos < body.size() && !IsSpace(body[pos])) {
    ++pos;
  }
  value = body.substr(valueStart, pos - valueStart);
  return true;
}

bool IsBreakTag(std::string_view tag) {
  // Parse passes both brackets, so the tag holds at least two characters and the subtraction
  // cannot wrap.
  std::string_view body = tag.substr(1, tag.size() - 2);
  while (!body.empty() && IsSpace(body.back())) {
    body.remove_suffix(1);
  }
  if (!body.empty() && body.back() == '/') {
    body.remove_suffix(1);
  }
  return EqualsIgnoreCase(body, "br");
}

}  // namespace

std::string_view RichText::SpriteName(std::string_view tag) {
  if (tag.size() < 3 || tag.front() != '<' || tag.back() != '>') {
    return {};
  }
  const std::string_view body = tag.substr(1, tag.size() - 2);
  constexpr std::string_view kSprite = "sprite";
  if (body.size() < kSprite.size() || !EqualsIgnoreCase(body.substr(0, kSprite.size()), kSprite)) {
    return {};
  }
  std::size_t pos = kSprite.size();
  if (pos < body.size() && body[pos] != '=' && !IsSpace(body[pos])) {
    return {};  // "<sprites ...>" is another tag
  }
  // "<sprite="atlas" name=...>" reads as a first attribute with an empty key.
  std::string_view key;
  std::string_view value;
  // The first name attribute decides, even when its value is empty. For sprite="atlas" name=coin1
  // the loop reads an empty key with atlas, then name with coin1.
  while (NextAttribute(body, pos, key, value)) {
    if (EqualsIgnoreCase(key, "name")) {
      return value;
    }
  }
  return {};
}

void RichText::Parse(std::string_view text, std::vector<TextRun>& out) {
  out.clear();
  std::size_t runStart = 0;
  // Emits the text pending since runStart; the check avoids empty runs between adjacent tags or
  // breaks.
  const auto flush = [&](std::size_t end) {
    if (end > runStart) {
      out.push_back({TextRunKind::Text, text.substr(runStart, end - runStart)});
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      flush(i);
      out.push_back({TextRunKind::LineBreak, {}});
      runStart = ++i;
      continue;
    }
    if (c == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i, close - i + 1);
        const std::string_view sprite = SpriteName(tag);
        if (!sprite.empty()) {
          flush(i);
          out.push_back({TextRunKind::Icon, sprite});
          // Both move past the '>', so the tag's own characters stay out of the next text run.
          runStart = i = close + 1;
          continue;
        }
        if (IsBreakTag(tag)) {
          flush(i);
          out.push_back({TextRunKind::LineBreak, {}});
          runStart = i = close + 1;
          continue;
        }
      }
    }
    // An unmatched '<' advances by one character only, so a tag starting later is still found: in
    // "<<br>" the first '<' becomes text and the break is kept.
    ++i;
  }
  flush(text.size());
}

std::string RichText::PlainText(std::string_view text) {
  std::vector<TextRun> runs;
  Parse(text, runs);
  std::string plain;
  for (const TextRun& run : runs) {
    // Icon runs are dropped but the spaces around them stay, so "Claim <sprite name=coin1> 250"
    // keeps two spaces before 250.
    if (run.kind == TextRunKind::Text) {
      plain.append(run.value);
    } else if (run.kind == TextRunKind::LineBreak) {
      plain.push_back('\n');
    }
  }
  return plain;
}

}  // namespace engine

namespace engine {

void TextContent::SetText(std::string_view text) {
  // An equal string keeps the parsed runs, so setting the same value every frame costs only a
  // comparison.
  if (text == text_) {
    return;
  }
  text_.assign(text.data(), text.size());
  runsDirty_ = true;
}

const std::vector<TextRun>& TextContent::Runs() const {
  if (runsDirty_) {
    RichText::Parse(text_, runs_);
    runsDirty_ = false;
  }
  return runs_;
}

}  // namespace engine
