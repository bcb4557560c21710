// The edge anchors' common step: when the object is created it moves to one
// of the screen's edge transforms (UiManager's topBound, botBound, leftBound,
// rightBound, which the camera scaler puts at the view's edges for the
// screen's shape), keeping its own coordinate along the edge, plus `offset`,
// with z 0. TopBound, BotBound, LeftBound and RightBound only name the edge.
// Without a screen manager or its edge the object stays where it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class BoundAnchor : public engine::Component {
 public:
  enum class Edge { Top, Bot, Left, Right };

  engine::Vector3 offset{};

  // Where an object at `own` goes for an edge transform at `edge`.
  static engine::Vector3 Anchored(Edge side, const engine::Vector3& own, const engine::Vector3& edge,
                                  const engine::Vector3& offset);

 protected:
  explicit BoundAnchor(Edge side) : side_(side) {}
  void OnCreate() override;

 private:
  Edge side_;
};

}  // namespace game
