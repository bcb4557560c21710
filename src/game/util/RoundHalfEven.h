// Every float product that becomes hit points or damage is rounded here:
// to the nearest whole number, with exact halves going to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Keeping one helper means a
// balance change never meets two rounding rules.
#pragma once

#include <cmath>
#include <limits>

namespace game {

inline int RoundHalfEven(double value) {
  if (!(value == value)) {  // NaN
    return 0;
  }
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
  if (value >= kMax) {
    return std::numeric_limits<int>::max();
  }
  if (value <= kMin) {
    return std::numeric_limits<int>::min();
  }
  const double floor = std::floor(value);
  const double diff = value - floor;
  double rounded = floor;
  if (diff > 0.5) {
    rounded = floor + 1.0;
  } else if (diff == 0.5) {
    rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  }
  return static_cast<int>(rounded);
}

}  // namespace game
