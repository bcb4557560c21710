// The plumbing the two look tables (looks.json, ui_looks.json) share: reading
// the file whole, parsing it with a message that names the line of a JSON
// error, and failing on a field with the line of the entry's key. The parsed
// tree keeps no positions, so that line is found in the raw text: the first
// "key" followed by a colon, so a value that happens to equal a key
// ("form": "panel") is never taken for it.
#pragma once

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The looks of a table by name: exact names (sorted, found by binary search)
// and prefixes (a key "Bullet_*" covers every name starting "Bullet_"; the
// longest prefix wins). Find never allocates.
template <typename Look>
class LookIndex {
 public:
  // prefixes hold their names without the '*'.
  void Set(std::vector<Look> exact, std::vector<Look> prefixes) {
    std::sort(exact.begin(), exact.end(), [](const Look& a, const Look& b) { return a.name < b.name; });
    std::stable_sort(prefixes.begin(), prefixes.end(),
                     [](const Look& a, const Look& b) { return a.name.size() > b.name.size(); });
    exact_ = std::move(exact);
    prefixes_ = std::move(prefixes);
  }

  // Exact name, else the longest matching prefix, else nullptr.
  const Look* Find(std::string_view name) const {
    const auto it = std::lower_bound(exact_.begin(), exact_.end(), name,
                                     [](const Look& look, std::string_view n) { return look.name < n; });
    if (it != exact_.end() && it->name == name) return &*it;
    for (const Look& look : prefixes_) {
      if (name.size() >= look.name.size() && name.compare(0, look.name.size(), look.name) == 0) return &look;
    }
    return nullptr;
  }

  std::size_t Count() const { return exact_.size() + prefixes_.size(); }

 private:
  std::vector<Look> exact_;     // sorted by name
  std::vector<Look> prefixes_;  // longest first
};

}  // namespace app
