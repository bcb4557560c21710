/*
 * Builds a pose from the transform's planar frame when it has one, otherwise from three world
 * points projected onto the plane.
 */
#include "engine/physics/Pose2D.h"

#include "engine/core/Transform.h"

namespace engine {

Pose2D Pose2D::Of(const Transform& transform) {
  Pose2D pose;
  const Transform::PlanarFrame& frame = transform.Planar();
  if (frame.isPlanar) {
    pose.position = frame.position;
    pose.axisX = frame.axisX;
    pose.axisY = frame.axisY;
    return pose;
  }
  const Transform::WorldPoints& points = transform.UnitPoints();
  pose.position = points.origin.XY();
  // Subtracting the origin leaves pure directions, so TransformPoint adds the position only once.
  pose.axisX = (points.unitX - points.origin).XY();
  pose.axisY = (points.unitY - points.origin).XY();
  return pose;
}

}  // namespace engine
