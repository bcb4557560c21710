// Sorts every world renderer below it as one block.
//
// While enabled, the renderers of its subtree draw at the group's sorting
// layer and order, ahead of or behind other renderers as a whole, and by
// their own layer and order among themselves (so an effect made of several
// sprites cannot interleave with an enemy at the same height). Nested groups:
// the nearest one counts.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Component {
 public:
  SortingGroup() = default;

  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string_view name) { sortingLayer_ = name; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Index in the scene's sorting-layer table (0 when unknown).
  int SortingLayerIndex() const;
  int Serial() const { return serial_; }

 protected:
  void OnEnable() override;

 private:
  std::string sortingLayer_{"Default"};
  int sortingOrder_ = 0;
  int serial_ = 0;
};

}  // namespace engine
