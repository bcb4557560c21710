// Looks: parses looks.json into three lists (exact names sorted for a binary
// search, prefixes longest first, the fallback) so a lookup during a frame is
// a few string compares and never allocates. Field errors carry the line of
// the entry's key (see LookTableText.h).
#include "app/desktop/Looks.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/desktop/LookTableText.h"
#include "app/desktop/Palette.h"

namespace app {
namespace {

// One row of the table that both LookShapeFromName and LookShapeName scan, so a shape's name is
// written once and the two directions cannot disagree.
struct ShapeName {
  LookShape shape;
  std::string_view name;
};

// The row count must equal the number of shapes: a surplus row does not compile, while a short
// list would leave blank rows that read as Box with an empty name. Row order is free, since both
// lookups compare rather than index.
constexpr std::array<ShapeName, 30> kShapeNames{{
    {LookShape::Box, "box"},           {LookShape::Circle, "circle"},    {LookShape::Train, "train"},
    {LookShape::Gun, "gun"},           {LookShape::Spider, "spider"},    {LookShape::Bat, "bat"},
    {LookShape::Bony, "bony"},         {LookShape::Boss, "boss"},        {LookShape::Crew, "crew"},        {LookShape::Staff, "staff"},
    {LookShape::Cart, "cart"},         {LookShape::Gate, "gate"},        {LookShape::Gem, "gem"},
    {LookShape::Bullet, "bullet"},     {LookShape::Rocket, "rocket"},    {LookShape::Flash, "flash"},
    {LookShape::Sparks, "sparks"},     {LookShape::Explosion, "explosion"}, {LookShape::Ring, "ring"},
    {LookShape::Death, "death"},       {LookShape::Particles, "particles"}, {LookShape::Tunnel, "tunnel"},
    {LookShape::Sky, "sky"},           {LookShape::Hills, "hills"},      {LookShape::Mesas, "mesas"},
    {LookShape::Peaks, "peaks"},       {LookShape::Pines, "pines"},      {LookShape::Clouds, "clouds"},
    {LookShape::Crags, "crags"},       {LookShape::Cacti, "cacti"},
}};

using Reader = LookTableReader;

// Accepts integers and floats above 0 and up to 10000. The negated comparison also turns away NaN.
// out is written only on success.
bool PositiveNumber(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  if (!(v > 0.0) || v > 1.0e4) return false;
  out = static_cast<float>(v);
  return true;
}

// Fills look from one entry and stops at the first bad field. look may be half filled by then,
// which is harmless because LoadFromText returns at once and drops it.
bool ReadLook(const Reader& reader, const std::string& key, const nlohmann::json& entry, Look& look,
              std::string* error) {
  const std::string path = "looks." + key;
  if (!entry.is_object()) return reader.Fail(key, path, "expected an object", error);
  for (const auto& [field, value] : entry.items()) {
    static constexpr std::array<std::string_view, 7> kKnown{"shape", "size", "fill", "outline", "accent", "count",
                                                            "_about"};
    // Unknown fields are errors, so a misspelt "outlin" is reported instead of the look silently
    // getting the default outline.
    if (std::find(kKnown.begin(), kKnown.end(), field) == kKnown.end()) {
      return reader.Fail(key, Reader::Path(path, field), "unknown field", error);
    }
    (void)value;
  }
  look.name = key;
  const auto shape = entry.find("shape");
  if (shape == entry.end()) return reader.Fail(key, path + ".shape", "missing", error);
  // The type test comes first because get_ref throws when the value is not a string. A number or a
  // null thus ends in the same "unknown shape" message as a wrong name.
  const auto parsed = shape->is_string() ? LookShapeFromName(shape->get_ref<const std::string&>()) : std::nullopt;
  if (!parsed) return reader.Fail(key, path + ".shape", "unknown shape " + shape->dump(), error);
  look.shape = *parsed;

  const auto size = entry.find("size");
  if (size == entry.end()) return reader.Fail(key, path + ".size", "missing ([width, height] in world units)", error);
  // The order matters: the two elements are indexed only once the value is known to be an array of
  // exactly two.
  if (!size->is_array() || size->size() != 2 || !PositiveNumber((*size)[0], look.width) ||
      !PositiveNumber((*size)[1], look.height)) {
    return reader.Fail(key, path + ".size", "expected [width, height], two positive numbers", error);
  }
  if (!reader.Colour(entry, "fill", key, path, look.fill, true, error)) return false;
  // Optional colours get their default before the read, because Colour keeps its out value when
  // the field is absent.
  look.outline = palette::kInk;
  if (!reader.Colour(entry, "outline", key, path, look.outline, false, error)) return false;
  // The default accent is halfway from the fill to white, so fill has to be read first. A trainRed
  // fill (200, 67, 58) gives (228, 161, 157).
  look.accent = palette::Mix(look.fill, palette::kWhite, 0.5f);
  if (!reader.Colour(entry, "accent", key, path, look.accent, false, error)) return false;
  if (const auto count = entry.find("count"); count != entry.end()) {
    // A value written 8.0 is refused, as the JSON library stores it as a float. Without the field,
    // the look keeps the 8 set in Look.
    if (!count->is_number_integer() || count->get<int>() < 0 || count->get<int>() > 64) {
      return reader.Fail(key, path + ".count", "expected a whole number from 0 to 64", error);
    }
    look.count = count->get<int>();
  }
  return true;
}

// The section and each field in it are optional; whatever is absent keeps the value out came with,
// here the defaults of Scenery.
bool ReadScenery(const Reader& reader, const nlohmann::json& root, Scenery& out, std::string* error) {
  const auto it = root.find("scenery");
  if (it == root.end()) return true;
  if (!it->is_object()) return reader.Fail("scenery", "scenery", "expected an object", error);
  struct Field {
    const char* name;
    float* value;
    bool positive;
  };
  // Heights may be zero or negative (railY defaults to -1), but a spacing must be above zero.
  const Field fields[] = {{"railY", &out.railY, false},
                          {"horizonY", &out.horizonY, false},
                          {"sleeperSpacing", &out.sleeperSpacing, true}};
  for (const auto& [name, value] : it->items()) {
    // Any name starting with an underscore is a note here, while a look entry allows only
    // "_about".
    if (name.rfind('_', 0) == 0) continue;
    const Field* field = nullptr;
    for (const Field& f : fields) {
      if (name == f.name) field = &f;
    }
    if (field == nullptr) return reader.Fail(name, "scenery." + name, "unknown field", error);
    if (!value.is_number() || (field->positive && !(value.get<double>() > 0.0))) {
      return reader.Fail(name, "scenery." + name, field->positive ? "expected a positive number" : "expected a number",
                         error);
    }
    *field->value = value.get<float>();
  }
  return true;
}

}  // namespace

// Exact and case-sensitive: "box" is found, "Box" is not.
std::optional<LookShape> LookShapeFromName(std::string_view name) {
  for (const ShapeName& s : kShapeNames) {
    if (s.name == name) return s.shape;
  }
  return std::nullopt;
}

std::string_view LookShapeName(LookShape shape) {
  for (const ShapeName& s : kShapeNames) {
    if (s.shape == shape) return s.name;
  }
  return "";
}

// Rests on the order of LookShape: Flash is the first effect and no other kind follows it. An
// actor or backdrop shape added after Flash would count as an effect.
bool IsEffectShape(LookShape shape) { return shape >= LookShape::Flash; }

bool Looks::Load(const std::string& dataDir, std::string* error) {
  // The full path, not just the file name, is passed on, so messages show which data directory was
  // read.
  const std::string path = dataDir + "/" + std::string(kLooksFileName);
  std::string text;
  return ReadLookTableFile(path, text, error) && LoadFromText(text, path, error);
}

bool Looks::LoadFromText(std::string_view text, std::string_view fileName, std::string* error) {
  nlohmann::json root;
  if (!ParseLookTable(text, fileName, root, error)) return false;
  const Reader reader(text, fileName);
  if (!root.is_object()) return reader.Fail("", "(top)", "expected an object", error);
  const auto looks = root.find("looks");
  if (looks == root.end() || !looks->is_object()) {
    return reader.Fail("looks", "looks", "missing: an object of looks by name", error);
  }

  // Everything is gathered in locals, and the members are assigned only after the last check that
  // can fail.
  std::vector<Look> exact;
  std::vector<Look> prefixes;
  std::optional<Look> fallback;
  Scenery scenery;
  for (const auto& [key, entry] : looks->items()) {
    if (key.empty() || key.rfind('_', 0) == 0) continue;  // "_about" and other notes
    Look look;
    if (!ReadLook(reader, key, entry, look, error)) return false;
    // Tested before the general '*' case: otherwise it would become an empty prefix that matches
    // every name, and FindDescribed would report undescribed names as described.
    if (key == "*") {
      fallback = std::move(look);
    } else if (key.back() == '*') {
      // ReadLook stored the key as written; the index compares bare prefixes, so "Bullet_*"
      // becomes "Bullet_".
      look.name.pop_back();
      prefixes.push_back(std::move(look));
    } else {
      exact.push_back(std::move(look));
    }
  }
  if (!ReadScenery(reader, root, scenery, error)) return false;

  index_.Set(std::move(exact), std::move(prefixes));
  // Replaces rather than merges: a new table without "*" clears the old fallback, and one without
  // scenery returns to the defaults.
  fallback_ = std::move(fallback);
  scenery_ = scenery;
  return true;
}

const Look* Looks::FindDescribed(std::string_view name) const { return index_.Find(name); }

// The pointer refers to storage inside this object, so a later successful load leaves it dangling;
// look names up again after reloading.
const Look* Looks::Find(std::string_view name) const {
  if (const Look* look = FindDescribed(name)) return look;
  return fallback_ ? &*fallback_ : nullptr;
}

}  // namespace app
