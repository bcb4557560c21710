// The easing curves against values worked out by hand, directly and through a running tween.

#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include "TweenTestSupport.h"

namespace engine {
namespace {

// Checks the easing curves twice, from tables of expected values. EvaluateEase is first called
// directly for single points, the two ends and the middle of the in-out curves. MoveX tweens then
// run the curves frame by frame, where x should be 10 times the eased fraction of the time passed.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Worked out by hand from the curve definitions (bounce: 7.5625 = 121/16 and 2.75 = 11/4,
// so the offsets are small fractions; back: overshoot 1.70158, in-out 1.70158 * 1.525).
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.3f, 0.09f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InOutBack, 0.75f, 1.09968184f},
};

// In-curves mirror their out-curves, which gives a quick check on the table: OutBounce at 0.5 is
// 0.765625, so InBounce at 0.5 is 1 - 0.765625 = 0.234375.
TEST(EaseTest, CurvesMatchHandComputedValues) {
  for (const EaseCase& c : kEaseCases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f)
        << "ease " << static_cast<int>(c.ease) << " at t=" << c.t;
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  // Walks the enum by number from 0 to InOutBack, so an ease added after InOutBack is not covered
  // until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << i;
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << i;
    // Times outside 0..1 are clamped before the curve is applied; unclamped, InQuad at -0.5 would
    // give 0.25.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << i;
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << i;
  }
}

TEST(EaseTest, InOutHalvesMeetAtTheMiddle) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutSine, Ease::InOutCubic, Ease::InOutBounce, Ease::InOutBack}) {
    EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-6f) << static_cast<int>(ease);
    // The two points lie on either side of the join, 0.0002 apart, so a tolerance of 0.002 allows
    // for a steep slope but not for a jump between the halves.
    EXPECT_NEAR(EvaluateEase(ease, 0.4999f), EvaluateEase(ease, 0.5001f), 2e-3f) << static_cast<int>(ease);
  }
}

// The same curves seen through a running tween: 0 -> 10 over 1 s, quarter-second frames.
struct EasedMoveCase {
  Ease ease;
  float at[3];  // x after 1, 2 and 3 frames
};

const EasedMoveCase kEasedMoves[] = {
    {Ease::Linear, {2.5f, 5.0f, 7.5f}},
    {Ease::OutQuad, {4.375f, 7.5f, 9.375f}},
    {Ease::InCubic, {0.15625f, 1.25f, 4.21875f}},
    {Ease::OutBack, {8.1740969f, 10.876975f, 10.6413656f}},
    {Ease::OutBounce, {4.7265625f, 7.65625f, 9.7265625f}},
};

using EasedTweenTest = testing::TweenSceneTest;

TEST_F(EasedTweenTest, MoveFollowsTheEaseAndLandsExactlyOnTheEnd) {
  for (const EasedMoveCase& c : kEasedMoves) {
    // The move starts from the current x, and the previous case left it at 10, so without this
    // reset there would be no distance to cover.
    transform.SetPosition({0.0f, 0.0f, 0.0f});
    const Tween tween = tweens.MoveX(transform, 10.0f, 1.0f).SetEase(c.ease);
    for (int frame = 0; frame < 3; ++frame) {
      driver.Step();
      EXPECT_NEAR(X(), c.at[frame], 1e-5f) << "ease " << static_cast<int>(c.ease) << " frame " << frame + 1;
    }
    driver.Step();
    // The fourth frame completes the second, and the end value must be exact, with no rounding
    // left over from the curve.
    EXPECT_EQ(X(), 10.0f) << static_cast<int>(c.ease);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(EasedTweenTest, DefaultEaseIsOutQuad) {
  tweens.MoveX(transform, 10.0f, 1.0f);
  driver.Step();
  // No ease is set here: OutQuad gives 10 * (1 - 0.75 * 0.75) = 4.375 after a quarter of the time,
  // where Linear would give 2.5.
  EXPECT_NEAR(X(), 4.375f, 1e-5f);
}

}  // namespace
}  // namespace engine
