// One section of the shipped data/scene.json as a document of its own
// ({"name": {...}}), for the tests of a section's reader that break one
// field at a time (see JsonEdit.h).
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace testsupport {

// The whole shipped data/scene.json.
inline nlohmann::json ShippedSceneJson() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/scene.json");
  return nlohmann::json::parse(in);
}

inline nlohmann::json ShippedSceneSection(const std::string& name) {
  return nlohmann::json{{name, ShippedSceneJson().at(name)}};
}

}  // namespace testsupport
