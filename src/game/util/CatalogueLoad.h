// What a catalogue loader hands back: the catalogue, filled only when not a
// single problem was found, and every problem as one message naming file,
// entry and field. LoadCatalogueFile reads the file and runs the parser; a
// file that cannot be read is the one problem. For the tables that load
// themselves (bool LoadFromJson(text, fileName, error)), LoadTableFile is
// their LoadFromFile and JoinLoadErrors their one message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFile.h"

namespace game {

template <typename Catalogue>
struct CatalogueLoad {
  Catalogue catalogue;              // empty unless errors is empty
  std::vector<std::string> errors;  // one problem each, naming file, entry and field

  bool IsLoaded() const { return errors.empty(); }
};

// parse(text, fileName) -> CatalogueLoad<Catalogue>.
template <typename Catalogue, typename Parse>
CatalogueLoad<Catalogue> LoadCatalogueFile(const std::filesystem::path& path, Parse&& parse) {
  std::string text;
  std::string error;
  if (!engine::ReadDataFile(path, text, error)) {
    CatalogueLoad<Catalogue> result;
    result.errors.push_back(error);
    return result;
  }
  return parse(std::string_view(text), path.filename().string());
}

// Reads path and hands its text and bare file name to
// loadFromJson(text, fileName, error); a file that cannot be read is the error.
template <typename LoadFromJson>
bool LoadTableFile(const std::filesystem::path& path, std::string& error, LoadFromJson&& loadFromJson) {
  std::string text;
  if (!engine::ReadDataFile(path, text, error)) {
    return false;
  }
  return loadFromJson(std::string_view(text), path.filename().string(), error);
}

// Every problem, one a line, as error; true when there was none (error untouched).
inline bool JoinLoadErrors(const std::vector<std::string>& errors, std::string& error) {
  if (errors.empty()) {
    return true;
  }
  error.clear();
  for (const std::string& e : errors) {
    error += (error.empty() ? "" : "\n") + e;
  }
  return false;
}

}  // namespace game
