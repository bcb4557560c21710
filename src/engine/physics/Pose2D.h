// Where an object's local 2D frame lies in the world: the world point of its
// origin and the world images of its local unit x and y vectors (rotation and
// scale of every level folded in).
//
// Colliders map their offset and size through this, so a child collider under
// a turned, scaled or mirrored parent lands exactly where Transform's own
// TransformPoint would put it. The common case, where every level only turns
// about z, is composed in 2D with one sine and cosine per level (the
// transform's planar frame, which it remembers until something up the chain
// changes); a level turned about x or y (a mirror by a y half-turn, say)
// falls back to Transform's 3D path and projects the result onto the xy plane.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Pose2D {
  Vector2 position;
  Vector2 axisX{1.0f, 0.0f};
  Vector2 axisY{0.0f, 1.0f};

  Vector2 TransformPoint(const Vector2& local) const { return position + axisX * local.x + axisY * local.y; }
  Vector2 TransformVector(const Vector2& local) const { return axisX * local.x + axisY * local.y; }

  static Pose2D Of(const Transform& transform);
};

}  // namespace engine
