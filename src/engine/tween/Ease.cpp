// The curves are the classic polynomial, sine, bounce and back families, each
// written as in/out/in-out from the same constants so the halves of the
// in-out forms meet at exactly 0.5.
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// With this value InBack dips to about -0.1 near t = 0.42 before it rises.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve uses a larger overshoot so each half looks like the single form.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Four parabolas of equal curvature. Since n = d * d, each arc meets the next at exactly 1: the
// first gives n / (d * d) = 1 at t = 1/d.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) {
    return n * t * t;
  }
  if (t < 2.0f / d) {
    // Measures t from the arc's centre, where the curve is lowest: t = 0.5 gives 0.015625 + 0.75 =
    // 0.765625.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // Returning the ends directly keeps them exact, free of rounding in the curves below.
  if (t <= 0.0f) {
    return 0.0f;
  }
  if (t >= 1.0f) {
    return 1.0f;
  }
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) {
        return 2.0f * t * t;
      }
      // u falls from 1 to 0 over the second half; t = 0.75 gives u = 0.5 and 0.875.
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u / 2.0f;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) {
        return 4.0f * t * t * t;
      }
      const float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height; t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::InBack: {
      constexpr float c3 = kBackOvershoot + 1.0f;
      return c3 * t * t * t - kBackOvershoot * t * t;
    }
    case Ease::OutBack: {
      constexpr float c3 = kBackOvershoot + 1.0f;
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
      }
      // u runs from -1 to 0, so at t = 0.5 the result is (-1 + 2) / 2 = 0.5, where the first half
      // ends.
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

}  // namespace engine
