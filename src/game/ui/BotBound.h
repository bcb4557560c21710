// Anchors its object to the screen's bot edge when created (see BoundAnchor).
#pragma once

#include "game/ui/BoundAnchor.h"

namespace game {

class BotBound : public BoundAnchor {
 public:
  BotBound() : BoundAnchor(Edge::Bot) {}
};

}  // namespace game
