// The map lookup and the map table's loader. Reading and checking are kept
// apart: the reader only turns JSON into entries (naming bad types), then
// Validate applies the table's rules to the whole, so a table built in code
// is held to the same rules as one read from disk.
#include "game/level/MapData.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/core/DataFile.h"

namespace game {

namespace {

using nlohmann::json;

std::string Shown(const json& value) { return engine::ShownJson(value); }

// The emptiness test must come first, since front() on an empty string is undefined. An empty key
// is therefore no note and gets refused as unknown.
bool IsNote(const std::string& key) { return !key.empty() && key.front() == '_'; }

// Gives the place both ways, counted from 1 and as the JSON subscript: position 1 becomes
// "maps.json: map 2 (maps[1])". The reader and Validate share it, so both point at an entry in the
// same words.
std::string MapWhere(std::string_view fileName, std::size_t position) {
  return std::string(fileName) + ": map " + std::to_string(position + 1) + " (maps[" + std::to_string(position) +
         "])";
}

// Fills `layer` field by field and stops at the first problem, so after a false return it may be
// half filled. That does no harm here, because it belongs to a scratch table that LoadFromJson
// then drops. Ranges of the three float fields are left to Validate.
bool ReadLayer(const json& entry, const std::string& where, MapLayer& layer, std::string& error) {
  if (!entry.is_object()) {
    error = where + ": must be an object with \"sprite\", \"parallaxEffect\", \"length\", \"y\" and \"order\", got " +
            Shown(entry);
    return false;
  }
  // Unknown keys are refused before missing ones are looked for, so a misspelt "lenght" is named
  // as such instead of being reported as a missing "length".
  for (const auto& [key, value] : entry.items()) {
    if (key != "sprite" && key != "parallaxEffect" && key != "length" && key != "y" && key != "order" &&
        !IsNote(key)) {
      error = where + ", field \"" + key + "\": unknown key (notes go in keys starting with '_')";
      return false;
    }
  }
  // Returns a pointer into `entry`, or null with `error` already set, so callers only have to
  // return false.
  auto find = [&](const char* key, const char* need) -> const json* {
    const auto it = entry.find(key);
    if (it == entry.end()) {
      error = where + ", field \"" + key + "\": missing (" + need + " is needed)";
      return nullptr;
    }
    return &*it;
  };
  const json* sprite = find("sprite", "a sprite name");
  if (sprite == nullptr) {
    return false;
  }
  // The type test has to stay in front: get<std::string>() throws on a value that is not a string.
  if (!sprite->is_string() || sprite->get<std::string>().empty()) {
    error = where + ", field \"sprite\": must name a sprite, got " + Shown(*sprite);
    return false;
  }
  layer.sprite = sprite->get<std::string>();
  // Only the first pair names its type, and the list takes its element type from it. Each pair
  // ties a key to the member it fills, so another float field needs a line here and an entry in
  // the key check above.
  for (const auto& [key, out] : {std::pair<const char*, float*>{"parallaxEffect", &layer.parallaxEffect},
                                 {"length", &layer.length},
                                 {"y", &layer.y}}) {
    const json* value = find(key, "a number");
    if (value == nullptr) {
      return false;
    }
    // Accepts whole numbers as well as fractions, so "length": 24 is fine.
    if (!value->is_number()) {
      error = where + ", field \"" + key + "\": must be a number, got " + Shown(*value);
      return false;
    }
    *out = value->get<float>();
  }
  const json* order = find("order", "a whole number");
  if (order == nullptr) {
    return false;
  }
  // is_number_integer() looks at the JSON type, not the value, so 5.0 is refused although it is
  // whole.
  if (!order->is_number_integer() || order->get<long long>() < -1000000 || order->get<long long>() > 1000000) {
    error = where + ", field \"order\": must be a whole number between -1000000 and 1000000, got " + Shown(*order);
    return false;
  }
  layer.order = order->get<int>();
  return true;
}

// Checks this entry's own shape only. Numbering and rising starts depend on the neighbouring maps
// and are settled in Validate, once the whole list has been read.
bool ReadMap(const json& entry, std::size_t position, std::string_view fileName, MapInfo& map, std::string& error) {
  const std::string where = MapWhere(fileName, position);
  if (!entry.is_object()) {
    error = where + ": must be an object with \"index\" and \"levelStart\", got " + Shown(entry);
    return false;
  }
  for (const auto& [key, value] : entry.items()) {
    if (key != "index" && key != "levelStart" && key != "layers" && !IsNote(key)) {
      error = where + ", field \"" + key + "\": unknown key (notes go in keys starting with '_')";
      return false;
    }
  }
  for (const auto& [key, out] : {std::pair<const char*, int*>{"index", &map.index}, {"levelStart", &map.levelStart}}) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
      error = where + ", field \"" + key + "\": missing (a whole number is needed)";
      return false;
    }
    if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
      error = where + ", field \"" + key + "\": must be a whole number, got " + Shown(*it);
      return false;
    }
    *out = it->get<int>();
  }
  const auto layers = entry.find("layers");
  // Layers are optional: the map keeps its empty list and is still accepted.
  if (layers == entry.end()) {
    return true;
  }
  if (!layers->is_array()) {
    error = where + ", field \"layers\": must be a list of layers, got " + Shown(*layers);
    return false;
  }
  // Sized up front so that each ReadLayer call can fill its element in place.
  map.layers.resize(layers->size());
  for (std::size_t i = 0; i < layers->size(); ++i) {
    if (!ReadLayer((*layers)[i], where + ", layers[" + std::to_string(i) + "]", map.layers[i], error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// With starts 1, 6 and 11, level 5 gives the first map and level 6 the second. Level 40 and level
// 0 match no pair and fall through to the last map. The bound is written i + 1 < size() because
// size() - 1 would wrap round on an empty table.
MapInfo MapData::CurrentMap(int level) const {
  for (std::size_t i = 0; i + 1 < maps.size(); ++i) {
    if (maps[i].levelStart <= level && level < maps[i + 1].levelStart) {
      return maps[i];
    }
  }
  return maps.empty() ? MapInfo{} : maps.back();
}

const std::string& MapData::Bg(int mapIndex) const {
  // Static, so the reference handed out for a number without a background stays valid after the
  // return. References to real names point into `bgs` and last only while that list is unchanged.
  static const std::string kNone;
  return mapIndex >= 1 && mapIndex <= static_cast<int>(bgs.size()) ? bgs[static_cast<std::size_t>(mapIndex - 1)]
                                                                    : kNone;
}

// Stops at the first breach and changes nothing but `error`. Later checks lean on earlier ones:
// the background lookup uses map.index, which by then is known to equal i + 1.
bool MapData::Validate(std::string_view fileName, std::string& error) const {
  const std::string file(fileName);
  if (maps.empty()) {
    error = file + ": \"maps\" must list at least one map";
    return false;
  }
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const std::string where = MapWhere(fileName, i);
    const MapInfo& map = maps[i];
    if (map.index != static_cast<int>(i) + 1) {
      error = where + ", field \"index\": is " + std::to_string(map.index) + " but maps are numbered 1, 2, 3... in " +
              "order, so this one must be " + std::to_string(i + 1);
      return false;
    }
    if (i == 0 && map.levelStart != 1) {
      error = where + ", field \"levelStart\": the first map must start at level 1, got " +
              std::to_string(map.levelStart);
      return false;
    }
    // With the first start fixed at 1, strictly rising starts give each level from 1 upwards
    // exactly one map. Starts of 1, 6, 6 are refused because the second map would cover no level
    // at all.
    if (i > 0 && map.levelStart <= maps[i - 1].levelStart) {
      error = where + ", field \"levelStart\": " + std::to_string(map.levelStart) +
              " must be above the previous map's start " + std::to_string(maps[i - 1].levelStart);
      return false;
    }
    for (std::size_t l = 0; l < map.layers.size(); ++l) {
      const MapLayer& layer = map.layers[l];
      const std::string at = where + ", layers[" + std::to_string(l) + "]";
      if (layer.sprite.empty()) {
        error = at + ", field \"sprite\": must name a sprite";
        return false;
      }
      // Beyond 1 a layer would outrun the track itself; below 0 it would scroll backwards.
      if (!(layer.parallaxEffect >= 0.0f && layer.parallaxEffect <= 1.0f)) {
        error = at + ", field \"parallaxEffect\": must be between 0 and 1 (a share of the scroll speed), got " +
                Shown(json(layer.parallaxEffect));
        return false;
      }
      // Like the checks on either side of it, this negates the accepted range so that a NaN is
      // refused as well.
      if (!(layer.length >= 1.0f && layer.length <= 1000.0f)) {
        error = at + ", field \"length\": must be between 1 and 1000 world units (the width after which the art " +
                "repeats), got " + Shown(json(layer.length));
        return false;
      }
      if (!(layer.y >= -100.0f && layer.y <= 100.0f)) {
        error = at + ", field \"y\": must be between -100 and 100, got " + Shown(json(layer.y));
        return false;
      }
    }
    // Bg() answers with an empty name both for an empty entry and for one past the end, so the
    // message works out which it was. With two names, map 3 reports that bgs[2] is missing. Names
    // beyond the last map are not looked at.
    if (Bg(map.index).empty()) {
      error = file + ": \"bgs\": map " + std::to_string(map.index) + " has no background (bgs[" +
              std::to_string(map.index - 1) + "] is " +
              (map.index <= static_cast<int>(bgs.size()) ? std::string("empty") : std::string("missing")) + ")";
      return false;
    }
  }
  return true;
}

bool MapData::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  const std::string file(fileName);
  json doc;
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    return false;
  }
  if (!doc.is_object()) {
    error = file + ": must be an object with \"maps\" and \"bgs\", got " + std::string(doc.type_name());
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "maps" && key != "bgs" && !IsNote(key)) {
      error = file + ": unknown key \"" + key + "\" (the table has \"maps\" and \"bgs\")";
      return false;
    }
  }
  const auto mapList = doc.find("maps");
  // The end() test must come first, as an end iterator may not be dereferenced.
  if (mapList == doc.end() || !mapList->is_array()) {
    error = file + ": \"maps\" must be a list of { \"index\", \"levelStart\" } entries";
    return false;
  }
  const auto bgList = doc.find("bgs");
  if (bgList == doc.end() || !bgList->is_array()) {
    error = file + ": \"bgs\" must be a list of background names";
    return false;
  }
  // Everything is read into this scratch table and validated there; the member lists are replaced
  // in one move at the very end, which is what leaves them untouched on each failing path.
  MapData table;
  table.maps.resize(mapList->size());
  for (std::size_t i = 0; i < mapList->size(); ++i) {
    if (!ReadMap((*mapList)[i], i, fileName, table.maps[i], error)) {
      return false;
    }
  }
  table.bgs.reserve(bgList->size());
  for (std::size_t i = 0; i < bgList->size(); ++i) {
    const json& bg = (*bgList)[i];
    // An empty string passes here, being the right type; Validate refuses it if a map uses that
    // slot.
    if (!bg.is_string()) {
      error = file + ": bgs[" + std::to_string(i) + "] must be a background name, got " + Shown(bg);
      return false;
    }
    table.bgs.push_back(bg.get<std::string>());
  }
  if (!table.Validate(fileName, error)) {
    return false;
  }
  *this = std::move(table);
  return true;
}

bool MapData::LoadFromFile(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::ReadDataFile(path, text, error)) {
    return false;
  }
  // Only the last part of the path is handed on, so messages about the content start with
  // "maps.json" and not with the whole path.
  return LoadFromJson(text, std::filesystem::path(path).filename().string(), error);
}

}  // namespace game
