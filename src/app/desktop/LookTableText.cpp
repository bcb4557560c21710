// LookTableText: file reading, JSON parsing and field messages for the look
// tables. Nothing here runs during a frame; only loading uses it.
#include "app/desktop/LookTableText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/desktop/Palette.h"

namespace app {
namespace {

int LineAt(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool ReadLookTableFile(const std::string& path, std::string& text, std::string* error) {
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool ParseLookTable(std::string_view text, std::string_view fileName, nlohmann::json& root, std::string* error) {
  // parse_error derives from exception, so it has to be caught first; it alone has the byte
  // position needed for a line number. When parsing throws, root keeps its former value.
  try {
    root = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    if (error != nullptr) {
      std::ostringstream out;
      out << fileName << " line " << LineAt(text, e.byte) << ": not valid JSON (" << e.what() << ")";
      *error = out.str();
    }
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Well-formed but unreadable, such as a number past a double's range.
    if (error != nullptr) {
      *error = std::string(fileName) + ": cannot be read as JSON (" + e.what() + ")";
    }
    return false;
  }
  return true;
}

// Gives the line of the first place where the quoted key is followed by a colon, or 0 if there is
// none. The colon test skips values: in {"a": "b", "b": 1} a search for b passes over the first
// "b".
int LookTableKeyLine(std::string_view text, std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.append("\"").append(key).append("\"");
  for (std::size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
    std::size_t next = at + quoted.size();
    while (next < text.size() && IsBlank(text[next])) ++next;
    if (next < text.size() && text[next] == ':') return LineAt(text, at);
  }
  return 0;
}

// The result is always false, so a reader can report a problem and return in one statement. The
// line number is left out when the key is not found in the text.
bool LookTableReader::Fail(std::string_view key, std::string_view field, std::string_view what,
                           std::string* error) const {
  if (error != nullptr) {
    std::ostringstream out;
    out << fileName_;
    if (const int line = LookTableKeyLine(text_, key); line > 0) out << " line " << line;
    out << ", " << field << ": " << what;
    *error = out.str();
  }
  return false;
}

bool LookTableReader::Colour(const nlohmann::json& entry, const char* field, std::string_view key,
                             std::string_view path, SDL_Color& out, bool required, std::string* error) const {
  const auto it = entry.find(field);
  if (it == entry.end()) {
    if (required) return Fail(key, Path(path, field), "missing (a palette colour name)", error);
    // A missing optional field is a success and leaves out untouched, so the caller's default
    // stays. Only a known colour name overwrites it.
    return true;
  }
  if (!it->is_string()) return Fail(key, Path(path, field), "expected a palette colour name", error);
  const auto colour = palette::Find(it->get_ref<const std::string&>());
  if (!colour) return Fail(key, Path(path, field), "unknown colour \"" + it->get<std::string>() + "\"", error);
  out = *colour;
  return true;
}

// Joins the two for messages: "gun" and "fill" give "gun.fill".
std::string LookTableReader::Path(std::string_view path, std::string_view field) {
  std::string p(path);
  p.append(".").append(field);
  return p;
}

}  // namespace app
