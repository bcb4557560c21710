// Turning a vector into a direction: below this length a vector has no
// direction worth the name (two points on top of each other, a finger on the
// gun), and dividing by it would blow float noise up into a full-length aim.
#pragma once

namespace game {

inline constexpr float kMinDirectionLength = 1e-5f;

// v scaled by 1 / length (its own length, or the one the caller measures it
// by), or the zero vector when that length is below kMinDirectionLength.
template <typename Vector>
Vector DirectionOrZero(const Vector& v, float length) {
  return length > kMinDirectionLength ? v / length : Vector{};
}

}  // namespace game
