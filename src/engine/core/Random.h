// The game's one seeded random generator.
//
// Every random draw of the game logic goes through one instance owned by the
// scene, so a run is reproduced exactly from its seed. The generator is
// xoshiro256** seeded through splitmix64: fast, small state, and the same
// sequence on every platform (nothing here depends on the standard library's
// distributions, whose results differ between implementations).
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Reseed(seed); }

  void Reseed(std::uint64_t seed);
  std::uint64_t Seed() const { return seed_; }

  std::uint64_t NextU64();
  std::uint32_t NextU32() { return static_cast<std::uint32_t>(NextU64() >> 32); }

  // Integer in [minInclusive, maxExclusive); when the range is empty, minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Float in [min, max], both ends included (the order of the ends does not matter).
  float Range(float min, float max);
  // Float in [0, 1], both ends included.
  float Value();
  // A point uniformly distributed inside the unit circle.
  Vector2 InsideUnitCircle();

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t s_[4] = {0, 0, 0, 0};
};

}  // namespace engine
