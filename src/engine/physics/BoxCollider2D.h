// A box collider: size in the object's local units, turned with the object's
// world rotation about z and stretched by its world scale, so it is an
// oriented box in the world (tested by separating axes).
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(const Vector2& size) : size_(size) {}

  const Vector2& Size() const { return size_; }
  void SetSize(const Vector2& size) { size_ = size; }

 protected:
  Shape2D ShapeFor(const Pose2D& pose) const override;

 private:
  Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
