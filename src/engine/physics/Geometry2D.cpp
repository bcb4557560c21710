/*
 * Builds circles and oriented boxes in a normal form and decides whether two of them, or a shape
 * and a point, meet. The factories make sizes non-negative and box axes unit length, and the tests
 * rely on both: they read dot products straight as distances. ShapesOverlap picks the test from
 * the two kinds.
 */
#include "engine/physics/Geometry2D.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Vector2 Perp(const Vector2& v) { return {-v.y, v.x}; }

// Half the width of a box's shadow on a unit axis.
float ProjectedRadius(const Shape2D& box, const Vector2& axis) {
  // Taking each term's absolute value picks the corner farthest along the axis. Half extents (2,
  // 1) turned 45 degrees give 2 * 0.707 + 1 * 0.707, about 2.12, on world x.
  return box.halfExtents.x * std::fabs(Vector2::Dot(box.axisX, axis)) +
         box.halfExtents.y * std::fabs(Vector2::Dot(box.axisY, axis));
}

bool SeparatedOn(const Shape2D& a, const Shape2D& b, const Vector2& axis, const Vector2& between) {
  // Strictly greater, so boxes that just touch do not count as separated.
  return std::fabs(Vector2::Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
}

}  // namespace

Shape2D Shape2D::Circle(const Vector2& center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

Shape2D Shape2D::Box(const Vector2& center, const Vector2& halfExtents, const Vector2& axisX) {
  Shape2D s;
  s.kind = Kind::Box;
  s.center = center;
  s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y)};
  const float length = axisX.Magnitude();
  // Dividing by a length near zero would put infinities or NaN into every later projection.
  s.axisX = length > 1e-12f ? axisX / length : Vector2{1.0f, 0.0f};
  s.axisY = Perp(s.axisX);
  return s;
}

Shape2D Shape2D::BoxAtAngle(const Vector2& center, const Vector2& halfExtents, float angleDegrees) {
  const float radians = angleDegrees * kDegToRad;
  return Box(center, halfExtents, {std::cos(radians), std::sin(radians)});
}

Aabb2D Shape2D::Bounds() const {
  if (kind == Kind::Circle) {
    return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
  }
  const float ex = halfExtents.x * std::fabs(axisX.x) + halfExtents.y * std::fabs(axisY.x);
  const float ey = halfExtents.x * std::fabs(axisX.y) + halfExtents.y * std::fabs(axisY.y);
  return {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
}

bool CircleOverlapsCircle(const Shape2D& a, const Shape2D& b) {
  const float reach = a.radius + b.radius;
  // Comparing squares avoids a square root: radii 1 and 2 with centres 3 apart give 9 <= 9, a
  // touch.
  return (a.center - b.center).SqrMagnitude() <= reach * reach;
}

bool CircleOverlapsBox(const Shape2D& circle, const Shape2D& box) {
  const Vector2 d = circle.center - box.center;
  // The circle's centre in the box's frame, clamped onto the box: the closest point.
  const float lx = Vector2::Dot(d, box.axisX);
  const float ly = Vector2::Dot(d, box.axisY);
  // std::clamp needs its low bound not above its high one, which the non-negative half extents
  // ensure. With half extents (2, 1), a centre at (3, 0.5) clamps to (2, 0.5), leaving a gap of 1.
  const float cx = std::clamp(lx, -box.halfExtents.x, box.halfExtents.x);
  const float cy = std::clamp(ly, -box.halfExtents.y, box.halfExtents.y);
  const float dx = lx - cx;
  const float dy = ly - cy;
  return dx * dx + dy * dy <= circle.radius * circle.radius;
}

bool BoxOverlapsBox(const Shape2D& a, const Shape2D& b) {
  const Vector2 between = b.center - a.center;
  // One separating axis proves the boxes apart, so the chain stops at the first.
  return !SeparatedOn(a, b, a.axisX, between) && !SeparatedOn(a, b, a.axisY, between) &&
         !SeparatedOn(a, b, b.axisX, between) && !SeparatedOn(a, b, b.axisY, between);
}

bool ShapesOverlap(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Shape2D::Kind::Circle) {
    return b.kind == Shape2D::Kind::Circle ? CircleOverlapsCircle(a, b) : CircleOverlapsBox(a, b);
  }
  // The arguments are swapped because CircleOverlapsBox takes the circle first.
  return b.kind == Shape2D::Kind::Circle ? CircleOverlapsBox(b, a) : BoxOverlapsBox(a, b);
}

bool ShapeContainsPoint(const Shape2D& shape, const Vector2& point) {
  const Vector2 d = point - shape.center;
  if (shape.kind == Shape2D::Kind::Circle) {
    return d.SqrMagnitude() <= shape.radius * shape.radius;
  }
  return std::fabs(Vector2::Dot(d, shape.axisX)) <= shape.halfExtents.x &&
         std::fabs(Vector2::Dot(d, shape.axisY)) <= shape.halfExtents.y;
}

}  // namespace engine
