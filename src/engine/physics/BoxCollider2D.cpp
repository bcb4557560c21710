#include "engine/physics/BoxCollider2D.h"

namespace engine {

Shape2D BoxCollider2D::ShapeFor(const Pose2D& pose) const {
  // The images of the local half-size vectors; a mirrored frame gives the
  // same box, and under skew (non-uniform scale above a turned child) the
  // box keeps its x edge and the length of its y edge.
  const Vector2 halfX = pose.axisX * (size_.x * 0.5f);
  const Vector2 halfY = pose.axisY * (size_.y * 0.5f);
  const float lx = halfX.Magnitude();
  const float ly = halfY.Magnitude();
  Vector2 direction = pose.axisX;
  if (direction.SqrMagnitude() < 1e-20f) {
    direction = {pose.axisY.y, -pose.axisY.x};
  }
  return Shape2D::Box(pose.TransformPoint(Offset()), {lx, ly}, direction);
}

}  // namespace engine
