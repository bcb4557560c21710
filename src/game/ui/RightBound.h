// Anchors its object to the screen's right edge when created (see BoundAnchor).
#pragma once

#include "game/ui/BoundAnchor.h"

namespace game {

class RightBound : public BoundAnchor {
 public:
  RightBound() : BoundAnchor(Edge::Right) {}
};

}  // namespace game
