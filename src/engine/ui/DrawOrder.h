// Draws a UI subtree at its own place in the canvas order.
//
// With override on, the subtree leaves its canvas's drawing and is drawn (and
// hit-tested) as if it were a canvas of its own with this sorting layer and
// order, compared with the root canvases of the same render mode. A top-bar
// counter that must show above a popup turns it on; off (or disabled), the
// subtree draws in its canvas's hierarchy order as usual.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class DrawOrder : public Component {
 public:
  DrawOrder() = default;
  DrawOrder(bool overrideSorting, int sortingOrder) : overrideSorting_(overrideSorting), sortingOrder_(sortingOrder) {}

  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool overrideSorting) { overrideSorting_ = overrideSorting; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Empty: the canvas's own layer.
  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string_view name) { sortingLayer_ = name; }

  // Overrides now: enabled and switched on.
  bool IsOverriding() const { return overrideSorting_ && IsEnabled(); }

 private:
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  std::string sortingLayer_;
};

}  // namespace engine
