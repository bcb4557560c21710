// UiLooks: parses ui_looks.json into exact names (sorted for a binary
// search) and prefixes (longest first), so a lookup during a frame is a few
// string compares. Field errors carry the line of the entry's key (see
// LookTableText.h). Painting a look is UiLookPaint.cpp's: the table loads
// (and check-data reads it) without the window's renderer.
#include "app/desktop/UiLooks.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "app/desktop/LookTableText.h"
#include "app/desktop/Palette.h"

namespace app {
namespace {

// Ties a form to the word the table uses for it; UiFormFromName searches these pairs.
struct FormName {
  UiForm form;
  std::string_view name;
};

// A new UiForm needs a row here before the table can name it. The size has to match the rows: too
// many don't compile, while a missing one leaves an entry with an empty name that stands for
// Plain.
constexpr std::array<FormName, 17> kFormNames{{
    {UiForm::Plain, "plain"},
    {UiForm::Panel, "panel"},
    {UiForm::Frame, "frame"},
    {UiForm::Button, "button"},
    {UiForm::Slot, "slot"},
    {UiForm::Disc, "disc"},
    {UiForm::Icon, "icon"},
    {UiForm::Coin, "coin"},
    {UiForm::Egg, "egg"},
    {UiForm::Advert, "advert"},
    {UiForm::Gun, "gun"},
    {UiForm::Arrow, "arrow"},
    {UiForm::Bolt, "bolt"},
    {UiForm::Skull, "skull"},
    {UiForm::Locomotive, "locomotive"},
    {UiForm::Cutout, "cutout"},
    {UiForm::Hand, "hand"},
}};

using Reader = LookTableReader;

// Reads an optional number from 0 to maximum, both ends allowed. A missing field counts as success
// and leaves out at the default it came with; a wrong type or range fails through the reader and
// leaves out untouched. With a maximum of 0.5, a value of 0.6 is refused.
bool ReadShare(const Reader& reader, const nlohmann::json& entry, const char* field, const std::string& key,
               const std::string& path, float maximum, float& out, std::string* error) {
  const auto it = entry.find(field);
  if (it == entry.end()) return true;
  if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > maximum) {
    std::ostringstream what;
    what << "expected a number from 0 to " << maximum;
    return reader.Fail(key, path + "." + field, what.str(), error);
  }
  out = it->get<float>();
  return true;
}

// Checks one entry and fills look as it goes, stopping at the first bad field. After a failure
// look may be half filled, so the caller must drop it.
bool ReadLook(const Reader& reader, const std::string& key, const nlohmann::json& entry, UiLook& look,
              std::string* error) {
  const std::string path = "looks." + key;
  if (!entry.is_object()) return reader.Fail(key, path, "expected an object", error);
  static constexpr std::array<std::string_view, 8> kKnown{"form",  "fill",   "rim",    "accent",
                                                          "radius", "rimWidth", "window", "symbol"};
  for (const auto& item : entry.items()) {
    const std::string& field = item.key();
    // A field with a leading underscore is a note and is skipped. Other names must be in kKnown,
    // so a misspelt field is reported instead of being silently ignored.
    if (field.rfind('_', 0) == 0) continue;
    if (std::find(kKnown.begin(), kKnown.end(), field) == kKnown.end()) {
      return reader.Fail(key, path + "." + field, "unknown field", error);
    }
  }
  look.name = key;
  const auto form = entry.find("form");
  if (form == entry.end()) return reader.Fail(key, path + ".form", "missing", error);
  // A value that isn't a string and a string that names no form both end up empty here and share
  // one message, which prints the value as it stands in JSON.
  const auto parsed = form->is_string() ? UiFormFromName(form->get_ref<const std::string&>()) : std::nullopt;
  if (!parsed) return reader.Fail(key, path + ".form", "unknown form " + form->dump(), error);
  look.form = *parsed;
  if (!reader.Colour(entry, "fill", key, path, look.fill, false, error)) return false;
  // The default rim is the fill mixed with ink, so it has to be set after the fill is read and
  // before the rim field, which may replace it.
  look.rim = palette::Mix(look.fill, palette::kInk, 0.55f);
  if (!reader.Colour(entry, "rim", key, path, look.rim, false, error)) return false;
  if (!reader.Colour(entry, "accent", key, path, look.accent, false, error)) return false;
  if (!ReadShare(reader, entry, "radius", key, path, 0.5f, look.radius, error)) return false;
  if (!ReadShare(reader, entry, "rimWidth", key, path, 0.5f, look.rimWidth, error)) return false;

  const auto window = entry.find("window");
  if (look.form == UiForm::Slot) {
    if (window == entry.end()) {
      return reader.Fail(key, path + ".window", "missing ([x, y, width, height] as shares of the box)", error);
    }
    // The type and size tests come first, so the elements are looked at only when there are
    // exactly four.
    const bool isQuad = window->is_array() && window->size() == 4 &&
                        std::all_of(window->begin(), window->end(), [](const nlohmann::json& v) {
                          return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
                        });
    if (!isQuad) return reader.Fail(key, path + ".window", "expected [x, y, width, height], four shares 0..1", error);
    look.window = SDL_FRect{(*window)[0].get<float>(), (*window)[1].get<float>(), (*window)[2].get<float>(),
                            (*window)[3].get<float>()};
    // Each share may be valid alone and still reach too far: x 0.3 with width 0.8 ends at 1.1 and
    // is refused.
    if (look.window.x + look.window.w > 1.0f || look.window.y + look.window.h > 1.0f) {
      return reader.Fail(key, path + ".window", "reaches outside the box", error);
    }
  } else if (window != entry.end()) {
    return reader.Fail(key, path + ".window", "only a slot has a window", error);
  }

  const auto symbol = entry.find("symbol");
  if (look.form == UiForm::Icon) {
    if (symbol == entry.end()) return reader.Fail(key, path + ".symbol", "missing (an ability type)", error);
    look.symbol = symbol->is_string() ? AbilitySymbolFromName(symbol->get_ref<const std::string&>()) : std::nullopt;
    if (!look.symbol) return reader.Fail(key, path + ".symbol", "unknown ability symbol " + symbol->dump(), error);
  } else if (symbol != entry.end()) {
    return reader.Fail(key, path + ".symbol", "only an icon has a symbol", error);
  }
  return true;
}

}  // namespace

std::optional<UiForm> UiFormFromName(std::string_view name) {
  for (const FormName& f : kFormNames) {
    if (f.name == name) return f.form;
  }
  return std::nullopt;
}

bool UiLooks::Load(const std::string& dataDir, std::string* error) {
  const std::string path = dataDir + "/" + std::string(kUiLooksFileName);
  std::string text;
  // The text is parsed only if the file could be read; either step failing returns false.
  return ReadLookTableFile(path, text, error) && LoadFromText(text, path, error);
}

// Everything is gathered in local lists and given to index_ in the last step, so each early return
// leaves the current table untouched.
bool UiLooks::LoadFromText(std::string_view text, std::string_view fileName, std::string* error) {
  nlohmann::json root;
  if (!ParseLookTable(text, fileName, root, error)) return false;
  const Reader reader(text, fileName);
  if (!root.is_object()) return reader.Fail("", "(top)", "expected an object", error);
  const auto looks = root.find("looks");
  if (looks == root.end() || !looks->is_object()) {
    return reader.Fail("looks", "looks", "missing: an object of UI looks by sprite name", error);
  }
  std::vector<UiLook> exact;
  std::vector<UiLook> prefixes;
  for (const auto& item : looks->items()) {
    const std::string& key = item.key();
    if (key.rfind('_', 0) == 0) continue;  // "_about" and other notes
    // A lone "*" would become an empty prefix that matches every name. Refusing an empty key also
    // makes the back() call below valid.
    if (key.empty() || key == "*") return reader.Fail(key, "looks." + key, "a key names a sprite or a prefix*", error);
    UiLook look;
    if (!ReadLook(reader, key, item.value(), look, error)) return false;
    // "Border*" is stored among the prefixes as "Border". ReadLook gets the key with its star, so
    // messages show it as written in the table.
    if (key.back() == '*') {
      look.name.pop_back();
      prefixes.push_back(std::move(look));
    } else {
      exact.push_back(std::move(look));
    }
  }
  index_.Set(std::move(exact), std::move(prefixes));
  return true;
}

}  // namespace app
