#include "engine/physics/Pose2D.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Composes the chain root first; false as soon as a level turns about x or y.
bool ComposePlanar(const Transform& transform, Pose2D& pose) {
  if (const Transform* parent = transform.Parent()) {
    if (!ComposePlanar(*parent, pose)) {
      return false;
    }
  }
  const Vector3& euler = transform.LocalEulerAngles();
  if (euler.x != 0.0f || euler.y != 0.0f) {
    return false;
  }
  const Vector3& p = transform.LocalPosition();
  const Vector3& s = transform.LocalScale();
  pose.position = pose.TransformPoint({p.x, p.y});
  float c = 1.0f;
  float sn = 0.0f;
  if (euler.z != 0.0f) {
    const float radians = euler.z * kDegToRad;
    c = std::cos(radians);
    sn = std::sin(radians);
  }
  const Vector2 ax = pose.axisX * (c * s.x) + pose.axisY * (sn * s.x);
  const Vector2 ay = pose.axisX * (-sn * s.y) + pose.axisY * (c * s.y);
  pose.axisX = ax;
  pose.axisY = ay;
  return true;
}

}  // namespace

Pose2D Pose2D::Of(const Transform& transform) {
  Pose2D pose;
  if (ComposePlanar(transform, pose)) {
    return pose;
  }
  const Transform::WorldPoints& points = transform.UnitPoints();
  pose.position = points.origin.XY();
  pose.axisX = (points.unitX - points.origin).XY();
  pose.axisY = (points.unitY - points.origin).XY();
  return pose;
}

}  // namespace engine
