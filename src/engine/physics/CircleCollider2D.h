// A circle collider: radius in the object's local units, scaled by the larger
// of the object's world x and y scales (a circle stays a circle).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

 protected:
  Shape2D ShapeFor(const Pose2D& pose) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
