// Clips a UI subtree to this object's rect.
//
// Graphics below an enabled mask are drawn only inside its rect (the draw
// list carries the clip rect) and take touches only there, so a list view's
// cells that stick out of the viewport neither show nor catch presses beyond
// its edge. Masks nest by intersection. The mask's own graphic, if any, is
// not clipped by it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  RectMask() = default;
};

}  // namespace engine
