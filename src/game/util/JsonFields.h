// Strict reading of the game's JSON tables.
//
// A designer's typo must not turn into a silent default, so every table is
// read through JsonFields: each field is asked for by name with its type and
// range, a missing or ill-typed field becomes a message naming the file, the
// path to the object and the field ("scene.json: station.stationGateX: must
// be a number, found \"six\""), and keys nobody asked for are reported too
// (keys starting with '_' are notes and are allowed). Messages collect in
// one list so a load reports every problem and then refuses the whole file.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// A point written [x, y] or [x, y, z] (z 0 when left out), with coordinates
// within a million world units; nullopt for anything else.
std::optional<engine::Vector3> ParsePoint(const nlohmann::json& value);

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string fileName, std::string path, std::vector<std::string>& errors);

  bool IsObject() const { return object_ != nullptr; }

  float Float(std::string_view key, float fallback, float min = -1e9f, float max = 1e9f);
  int Int(std::string_view key, int fallback, int min = -1000000000, int max = 1000000000);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback = {});
  // A text that, when given, must not be empty (a sprite, animation or asset name).
  std::string Name(std::string_view key, std::string fallback = {}, std::string_view problem = "must not be empty");
  // [x, y] or [x, y, z] (z defaults to 0).
  engine::Vector3 Vector(std::string_view key, engine::Vector3 fallback = {});
  std::vector<float> FloatList(std::string_view key);
  // A nested object (an empty reader that reports the problem when it is missing).
  JsonFields Object(std::string_view key);
  const nlohmann::json* Array(std::string_view key);

  // Optional fields: absent is fine, present must be right.
  bool Has(std::string_view key) const;

  // Reports every key of the object that no call above asked for.
  void RejectUnknown();

  const std::string& Path() const { return path_; }
  std::string FieldPath(std::string_view key) const;
  void Error(std::string_view key, std::string_view problem);

 private:
  const nlohmann::json* Find(std::string_view key);

  const nlohmann::json* object_ = nullptr;
  std::string fileName_;
  std::string path_;
  std::vector<std::string>* errors_;
  std::vector<std::string> asked_;
};

}  // namespace game
