// An axis-aligned rectangle: a corner (x, y) and a size.
//
// Used for screen areas in pixels (the safe area, a camera's pixel rect, clip
// rects of the draw list) and for UI rects in canvas units. y grows upwards,
// so (x, y) is the bottom-left corner.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  static constexpr Rect FromMinMax(const Vector2& min, const Vector2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }

  // Edges included, so a point on the border of two touching rects hits both.
  constexpr bool Contains(const Vector2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The common part; zero-sized (at the nearer corner) when they do not meet.
  Rect Intersect(const Rect& o) const {
    const float minX = std::max(x, o.x);
    const float minY = std::max(y, o.y);
    const float maxX = std::max(minX, std::min(XMax(), o.XMax()));
    const float maxY = std::max(minY, std::min(YMax(), o.YMax()));
    return {minX, minY, maxX - minX, maxY - minY};
  }
  // A point of the rect from normalised coordinates: (0, 0) bottom-left, (1, 1) top-right.
  constexpr Vector2 PointAt(const Vector2& normalized) const {
    return {x + width * normalized.x, y + height * normalized.y};
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
