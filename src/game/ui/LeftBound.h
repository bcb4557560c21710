// Anchors its object to the screen's left edge when created (see BoundAnchor).
#pragma once

#include "game/ui/BoundAnchor.h"

namespace game {

class LeftBound : public BoundAnchor {
 public:
  LeftBound() : BoundAnchor(Edge::Left) {}
};

}  // namespace game
