/*
 * Turns a circle collider's local offset and radius into the world-space circle that overlap tests
 * use.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

Shape2D CircleCollider2D::ShapeFor(const Pose2D& pose) const {
  const float scale = std::max(pose.axisX.Magnitude(), pose.axisY.Magnitude());
  return Shape2D::Circle(pose.TransformPoint(Offset()), radius_ * scale);
}

}  // namespace engine
