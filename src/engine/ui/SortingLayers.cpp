/*
 * Keeps unique layer names in draw order; a name's position is its index.
 */
#include "engine/ui/SortingLayers.h"

namespace engine {

SortingLayers::SortingLayers() { names_.emplace_back(kDefault); }

void SortingLayers::SetLayers(const std::vector<std::string>& names) {
  names_.clear();
  for (const std::string& name : names) {
    // Checks against the table being rebuilt, so A, B, A becomes A, B.
    if (IndexOf(name) < 0) {
      names_.push_back(name);
    }
  }
  if (names_.empty()) {
    names_.emplace_back(kDefault);
  }
  ++version_;
}

int SortingLayers::Add(std::string_view name) {
  const int existing = IndexOf(name);
  if (existing >= 0) {
    return existing;
  }
  names_.emplace_back(name);
  // Only a real addition counts; an existing name leaves the indices cached by renderers valid.
  ++version_;
  return static_cast<int>(names_.size()) - 1;
}

int SortingLayers::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine
