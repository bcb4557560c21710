// Easing curves for tweens: map the linear progress of one loop, 0..1, to the
// eased progress. Every curve gives exactly 0 at 0 and 1 at 1; the back curves
// overshoot (out-back peaks near 1.1 with the usual overshoot of 1.70158) and
// out-bounce bounces under 1 before settling.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InBounce,
  OutBounce,
  InOutBounce,
  InBack,
  OutBack,
  InOutBack,
};

// Eased progress for t in [0, 1]; t outside is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
