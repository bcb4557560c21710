// World-space shapes of the 2D physics module and the exact overlap tests
// between them (the narrow phase).
//
// A shape is either a circle (centre, radius) or an oriented box (centre,
// two unit axes, half extents along them). Every test treats shapes as closed
// sets: shapes that only touch at their edges overlap, and a point on an edge
// is inside. Box against box uses the separating-axis theorem over the four
// edge normals; circle against box moves the circle's centre into the box's
// frame and clamps it to the box to find the closest point. Nothing here
// allocates or depends on the scene.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Aabb2D {
  Vector2 min;
  Vector2 max;

  constexpr bool Overlaps(const Aabb2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

struct Shape2D {
  enum class Kind : std::uint8_t { Circle, Box };

  Kind kind = Kind::Circle;
  Vector2 center;
  // Circle only.
  float radius = 0.0f;
  // Box only: unit axes (axisY is axisX turned a quarter left) and the half size along each.
  Vector2 axisX{1.0f, 0.0f};
  Vector2 axisY{0.0f, 1.0f};
  Vector2 halfExtents;

  static Shape2D Circle(const Vector2& center, float radius);
  // A box whose local x axis points along axisX (any length but zero; zero means unrotated).
  static Shape2D Box(const Vector2& center, const Vector2& halfExtents, const Vector2& axisX = {1.0f, 0.0f});
  // A box turned by angleDegrees counter-clockwise.
  static Shape2D BoxAtAngle(const Vector2& center, const Vector2& halfExtents, float angleDegrees);

  Aabb2D Bounds() const;
};

bool CircleOverlapsCircle(const Shape2D& a, const Shape2D& b);
bool CircleOverlapsBox(const Shape2D& circle, const Shape2D& box);
bool BoxOverlapsBox(const Shape2D& a, const Shape2D& b);
// Any pair of kinds.
bool ShapesOverlap(const Shape2D& a, const Shape2D& b);
bool ShapeContainsPoint(const Shape2D& shape, const Vector2& point);

}  // namespace engine
