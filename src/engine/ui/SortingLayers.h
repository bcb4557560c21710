// The ordered table of sorting-layer names.
//
// World renderers and canvases name the layer they draw in; the renderer draws
// layers in the order of this table (first = furthest back) and, inside a
// layer, by the order number. The table starts with the single layer
// "Default" and is replaced from data when the game loads. Names are resolved
// to indices lazily: every change bumps Version(), so a renderer caches its
// index and looks the name up again only after a change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static constexpr std::string_view kDefault = "Default";

  SortingLayers();

  // Replaces the table; an empty list leaves just "Default". Duplicates keep their first place.
  void SetLayers(const std::vector<std::string>& names);
  // Appends a layer (in front of the others) unless it exists; returns its index.
  int Add(std::string_view name);
  // Index of the layer, or -1 when there is no such layer.
  int IndexOf(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }
  unsigned Version() const { return version_; }

 private:
  std::vector<std::string> names_;
  unsigned version_ = 1;
};

}  // namespace engine
