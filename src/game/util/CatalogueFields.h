// Field readers shared by the catalogue loaders (guns, trains): enumerations
// written by name, required names, and skeleton references checked against
// the skeleton library. They report through JsonFields, so a problem names
// file, entry and field like every other data error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game::catalogue {

// What String returns when the field could not be read (already reported).
inline const std::string kNotRead = "\x01";

// "A, B, C" from names[from..].
template <typename Names>
std::string NameList(const Names& names, std::size_t from) {
  std::string list;
  for (std::size_t i = from; i < names.size(); ++i) {
    list += (list.empty() ? "" : ", ") + std::string(names[i]);
  }
  return list;
}

// An enumeration written by name; an unknown name is reported with the choices.
template <typename E, typename Names>
std::optional<E> ReadName(JsonFields& f, std::string_view key, const Names& names, std::string_view what) {
  const std::string text = f.String(key, kNotRead);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) {
      return static_cast<E>(i);
    }
  }
  if (text != kNotRead) {
    f.Error(key, "\"" + text + "\" is not " + std::string(what) + " (" + NameList(names, 0) + ")");
  }
  return std::nullopt;
}

// The id of a list indexed by id, written by name: entry `position` must
// name the id `position` ("idWord" says what the ids are, e.g. "gun id").
template <typename E, typename Names>
std::optional<E> ReadIdAt(JsonFields& f, std::string_view key, const Names& names, std::string_view what,
                          const std::string& idWord, std::size_t position) {
  const std::optional<E> id = ReadName<E>(f, key, names, what);
  if (id && static_cast<std::size_t>(*id) != position) {
    const std::string expected = position < names.size()
                                     ? "must be " + std::string(names[position])
                                     : "has no " + idWord + " (the last is " + std::string(names.back()) + ")";
    f.Error(key, "is " + std::string(names[static_cast<std::size_t>(*id)]) + " (id " +
                     std::to_string(static_cast<int>(*id)) + ") but the list is indexed by " + idWord + ", so entry " +
                     std::to_string(position) + " " + expected);
  }
  return id;
}

// Entry 0 of a catalogue is the None placeholder: it holds only its "type"
// (and notes); anything else written there would never be read.
inline void RejectPlaceholderFields(JsonFields& f, const nlohmann::json& entry) {
  for (const auto& [key, value] : entry.items()) {
    if (key != "type" && (key.empty() || key.front() != '_')) {
      f.Error(key, "the None placeholder holds only its \"type\"");
    }
  }
}

// A text that must not be empty; empty when it could not be read.
inline std::string ReadText(JsonFields& f, std::string_view key, std::string_view what) {
  const std::string text = f.String(key, kNotRead);
  if (text == kNotRead) {
    return {};
  }
  if (text.empty()) {
    f.Error(key, "must name " + std::string(what) + ", found an empty text");
  }
  return text;
}

// A skeleton of skeletons.json by name. Without a library the name is not
// checked and an animation-less skeleton carrying the name stands in.
inline std::shared_ptr<const engine::SkeletonData> ReadSkeleton(JsonFields& f, std::string_view key,
                                                                const engine::SkeletonLibrary* skeletons) {
  const std::string name = ReadText(f, key, "a skeleton of skeletons.json");
  if (name.empty()) {
    return nullptr;
  }
  if (skeletons == nullptr) {
    return std::make_shared<const engine::SkeletonData>(name, std::vector<engine::AnimationData>{});
  }
  auto data = skeletons->Find(name);
  if (data == nullptr) {
    f.Error(key, "no skeleton \"" + name + "\" in skeletons.json");
  }
  return data;
}

// A catalogue's list with one entry per id of its enumeration: the count is
// checked against `names` (a wrong count names every expected entry, starting
// at `firstNamed`: 1 when entry 0 is the None placeholder), then every entry
// present is read with read(entry, index) into `out`, so each entry's own
// problems are reported too. A missing list (null) was already reported.
template <typename T, typename Names, typename Read>
void ReadEntryList(JsonFields& root, std::string_view key, const nlohmann::json* list, const Names& names,
                   std::size_t firstNamed, std::string_view placeholderNote, std::vector<T>& out, Read&& read) {
  if (list == nullptr) {
    return;
  }
  if (list->size() != names.size()) {
    root.Error(key, "must list " + std::to_string(names.size()) + " entries (" + std::string(placeholderNote) +
                        NameList(names, firstNamed) + "), found " + std::to_string(list->size()));
  }
  out.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    out.push_back(read((*list)[i], i));
  }
}

}  // namespace game::catalogue
