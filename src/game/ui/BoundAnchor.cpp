/*
 * Places an object on a screen edge once, in OnCreate; an edge that moves later is not followed.
 */
#include "game/ui/BoundAnchor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UiManager.h"

namespace game {

engine::Vector3 BoundAnchor::Anchored(Edge side, const engine::Vector3& own, const engine::Vector3& edge,
                                      const engine::Vector3& offset) {
  const bool isVertical = side == Edge::Top || side == Edge::Bot;
  // Top with own (2, 0), edge y 5 and offset (0, -1) gives (2, 4, 0).
  if (isVertical) {
    return {own.x + offset.x, edge.y + offset.y, 0.0f};
  }
  return {edge.x + offset.x, own.y + offset.y, 0.0f};
}

void BoundAnchor::OnCreate() {
  const UiManager* ui = UiManager::InstanceIfAny();
  if (ui == nullptr) {
    return;
  }
  // The order must match the enum Edge, whose value is the index: Top 0, Bot 1, Left 2, Right 3.
  const engine::Transform* edges[] = {ui->topBound, ui->botBound, ui->leftBound, ui->rightBound};
  const engine::Transform* edge = edges[static_cast<int>(side_)];
  if (edge == nullptr) {
    return;
  }
  engine::Transform& transform = GetTransform();
  transform.SetPosition(Anchored(side_, transform.Position(), edge->Position(), offset));
}

}  // namespace game
