// Anchors its object to the screen's top edge when created (see BoundAnchor).
#pragma once

#include "game/ui/BoundAnchor.h"

namespace game {

class TopBound : public BoundAnchor {
 public:
  TopBound() : BoundAnchor(Edge::Top) {}
};

}  // namespace game
