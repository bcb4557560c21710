// Small tools for data-loader tests that start from a good document and
// break one field at a time: an edit at a JSON pointer (a null value removes
// the member or the list entry), and a loader's messages as one text.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

inline void ApplyJsonEdit(nlohmann::json& doc, const std::string& pointerText, const nlohmann::json& value) {
  const nlohmann::json::json_pointer pointer(pointerText);
  nlohmann::json& parent = doc[pointer.parent_pointer()];
  if (!value.is_null()) {
    doc[pointer] = value;
  } else if (parent.is_array()) {
    parent.erase(parent.begin() + std::stoi(pointer.back()));
  } else {
    parent.erase(pointer.back());
  }
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) {
    all += line + "\n";
  }
  return all;
}

}  // namespace testsupport
