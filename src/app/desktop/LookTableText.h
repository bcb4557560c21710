// The plumbing the two look tables (looks.json, ui_looks.json) share: reading
// the file whole, parsing it with a message that names the line of a JSON
// error, and failing on a field with the line of the entry's key. The parsed
// tree keeps no positions, so that line is found in the raw text: the first
// "key" followed by a colon, so a value that happens to equal a key
// ("form": "panel") is never taken for it.
#pragma once

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace app {

// The file's whole text; false with "path: cannot be opened" when it cannot be read.
bool ReadLookTableFile(const std::string& path, std::string& text, std::string* error);

// Parses text into root; false with "fileName line N: not valid JSON (...)".
bool ParseLookTable(std::string_view text, std::string_view fileName, nlohmann::json& root, std::string* error);

// 1-based line of the first "key" used as a key (followed by a colon); 0 when absent.
int LookTableKeyLine(std::string_view text, std::string_view key);

class LookTableReader {
 public:
  LookTableReader(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

  // Always false, for `return reader.Fail(...)`: "looks.json line 12, looks.SpiderCreep1.fill: what".
  bool Fail(std::string_view key, std::string_view field, std::string_view what, std::string* error) const;

  // entry[field] as a palette colour name into out. An absent field is fine
  // (out kept) unless required.
  bool Colour(const nlohmann::json& entry, const char* field, std::string_view key, std::string_view path,
              SDL_Color& out, bool required, std::string* error) const;

  // "path.field".
  static std::string Path(std::string_view path, std::string_view field);

 private:
  std::string_view text_;
  std::string_view fileName_;
};

}  // namespace app
