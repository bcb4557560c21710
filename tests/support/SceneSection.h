// One section of the shipped data/scene.json as a document of its own
// ({"name": {...}}), for the tests of a section's reader that break one
// field at a time (see JsonEdit.h).
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace testsupport {

inline nlohmann::json ShippedSceneSection(const std::string& name) {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  return nlohmann::json{{name, scene.at(name)}};
}

}  // namespace testsupport
