/*
 * Checks one JSON object field by field, turning every mismatch into a message and a fallback
 * value instead of stopping. The typed getters go through Find, which notes the key in asked_ and
 * reports it when absent; the getter then checks type and, where it has one, range. Nested readers
 * made by Object append to the same error list but keep their own asked_. RejectUnknown compares
 * the object's keys with asked_, so it belongs after the last getter call on that reader.
 */
#include "game/util/JsonFields.h"

#include <cmath>

#include "engine/core/DataFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace game {

namespace {

// The messages in Vector and FloatList spell these two limits out as 1e6 and 1e9, so a change here
// needs the same change there.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxListNumber = 1e9;

}  // namespace

using engine::ShownJson;

JsonFields::JsonFields(const nlohmann::json& object, std::string fileName, std::string path,
                       std::vector<std::string>& errors)
    : fileName_(std::move(fileName)), path_(std::move(path)), errors_(&errors) {
  if (object.is_object()) {
    // Only the address is kept: the parsed document must outlive this reader, and so must the
    // error list.
    object_ = &object;
  } else {
    // object_ stays null here, so later getters return their fallbacks silently and a wrong type
    // costs one message, not one per field.
    errors_->push_back(fileName_ + ": " + (path_.empty() ? std::string("the file") : path_) +
                       ": must be an object, found " + ShownJson(object));
  }
}

std::string JsonFields::FieldPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonFields::Error(std::string_view key, std::string_view problem) {
  errors_->push_back(fileName_ + ": " + FieldPath(key) + ": " + std::string(problem));
}

// Does not note the key in asked_: a field that is only tested here, and never read, is still
// reported by RejectUnknown.
bool JsonFields::Has(std::string_view key) const {
  return object_ != nullptr && object_->contains(std::string(key));
}

const nlohmann::json* JsonFields::Find(std::string_view key) {
  // Noted before any check, so a field that is present but ill-typed is not reported a second time
  // as unknown.
  asked_.emplace_back(key);
  if (object_ == nullptr) {
    return nullptr;
  }
  const auto it = object_->find(std::string(key));
  if (it == object_->end()) {
    Error(key, "missing");
    return nullptr;
  }
  return &*it;
}

float JsonFields::Float(std::string_view key, float fallback, float min, float max) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return fallback;
  }
  if (!value->is_number()) {
    Error(key, "must be a number, found " + ShownJson(*value));
    return fallback;
  }
  const double v = value->get<double>();
  // Both ends are allowed. A value outside is replaced by the fallback, not clamped to the nearer
  // end.
  if (v < min || v > max) {
    std::ostringstream range;
    range << "must lie between " << min << " and " << max << ", found " << v;
    Error(key, range.str());
    return fallback;
  }
  return static_cast<float>(v);
}

int JsonFields::Int(std::string_view key, int fallback, int min, int max) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return fallback;
  }
  // Goes by how the number is written: 3.0 is stored as a floating-point value and is refused just
  // as 3.5 is.
  if (!value->is_number_integer()) {
    Error(key, "must be a whole number, found " + ShownJson(*value));
    return fallback;
  }
  // Read wider than int so that 3000000000 meets the range check at its full size instead of being
  // narrowed first.
  const long long v = value->get<long long>();
  if (v < min || v > max) {
    Error(key, "must lie between " + std::to_string(min) + " and " + std::to_string(max) + ", found " +
                   std::to_string(v));
    return fallback;
  }
  return static_cast<int>(v);
}

bool JsonFields::Bool(std::string_view key, bool fallback) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return fallback;
  }
  if (!value->is_boolean()) {
    Error(key, "must be true or false, found " + ShownJson(*value));
    return fallback;
  }
  return value->get<bool>();
}

std::string JsonFields::String(std::string_view key, std::string fallback) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return fallback;
  }
  if (!value->is_string()) {
    Error(key, "must be a text, found " + ShownJson(*value));
    return fallback;
  }
  return value->get<std::string>();
}

std::string JsonFields::Name(std::string_view key, std::string fallback, std::string_view problem) {
  // Tells an empty text in the file from an empty fallback: for a missing key String has already
  // reported, and the fallback must not add a second message.
  const bool isGiven = Has(key);
  std::string text = String(key, std::move(fallback));
  if (isGiven && text.empty()) {
    Error(key, problem);
  }
  return text;
}

std::optional<engine::Vector3> ParsePoint(const nlohmann::json& value) {
  // Coordinates are world units: far past any screen, and never past what a float holds.
  const bool shaped = value.is_array() && (value.size() == 2 || value.size() == 3) &&
                      std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) {
                        // The type test has to come first, because get<double>() throws on a text
                        // or a list. Exactly 1e6 in either direction still passes.
                        return v.is_number() && std::fabs(v.get<double>()) <= kMaxCoordinate;
                      });
  if (!shaped) {
    return std::nullopt;
  }
  return engine::Vector3{value[0].get<float>(), value[1].get<float>(), value.size() == 3 ? value[2].get<float>() : 0.0f};
}

engine::Vector3 JsonFields::Vector(std::string_view key, engine::Vector3 fallback) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return fallback;
  }
  const std::optional<engine::Vector3> point = ParsePoint(*value);
  if (!point) {
    Error(key, "must be [x, y] or [x, y, z] with coordinates within 1e6, found " + ShownJson(*value));
    return fallback;
  }
  return *point;
}

// A bad item is reported under its index and left out while the rest are kept, so later items move
// up: [1, "x", 3] gives {1, 3} and a message for index 1. Callers that rely on positions must look
// at the error list.
std::vector<float> JsonFields::FloatList(std::string_view key) {
  std::vector<float> out;
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    return out;
  }
  if (!value->is_array()) {
    Error(key, "must be a list of numbers, found " + ShownJson(*value));
    return out;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& item = (*value)[i];
    if (!item.is_number() || std::fabs(item.get<double>()) > kMaxListNumber) {
      Error(std::string(key) + "[" + std::to_string(i) + "]", "must be a number within 1e9, found " + ShownJson(item));
      continue;
    }
    out.push_back(item.get<float>());
  }
  return out;
}

JsonFields JsonFields::Object(std::string_view key) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json* value = Find(key);
  if (value == nullptr) {
    // The constructor reports whatever is not an object, so it is handed an empty one and object_
    // is cleared afterwards.
    JsonFields empty(kEmpty, fileName_, FieldPath(key), *errors_);
    empty.object_ = nullptr;  // already reported as missing; its fields stay quiet
    return empty;
  }
  // A value of the wrong type is reported by the constructor, under the nested path. RejectUnknown
  // on the parent does not look inside this object; call it on the returned reader too.
  return JsonFields(*value, fileName_, FieldPath(key), *errors_);
}

// Null stands for both missing and not a list, each already reported. The items are unchecked, and
// the pointer leads into the parsed document.
const nlohmann::json* JsonFields::Array(std::string_view key) {
  const nlohmann::json* value = Find(key);
  if (value != nullptr && !value->is_array()) {
    Error(key, "must be a list, found " + ShownJson(*value));
    return nullptr;
  }
  return value;
}

void JsonFields::RejectUnknown() {
  if (object_ == nullptr) {
    return;
  }
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') {
      continue;
    }
    // With a, b and _c in the object and only a asked for, b is reported and _c was passed over
    // above.
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) {
      Error(key, "is not a field of this table (a misspelt name?)");
    }
  }
}

}  // namespace game
