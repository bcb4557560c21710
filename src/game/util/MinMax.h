// Random ranges set as data: a float range and an integer range, both ends included.
#pragma once

#include "engine/core/Random.h"

namespace game {

struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  float GetRandom(engine::Random& random) const { return random.Range(min, max); }
  // Through the running scene's generator.
  float GetRandom() const;
};

struct MinMaxInt {
  int min = 0;
  int max = 0;
  int GetRandom(engine::Random& random) const { return random.Range(min, max + 1); }
  int GetRandom() const;
};

// The running scene's generator (a fixed fallback outside any scene).
engine::Random& GameRandom();

}  // namespace game
