// Timing of single tweens on the scene's simulated clock: speed, delay, loops, the value
// kinds (int, jump, punch, shake) and the time modes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

using TweenTimingTest = testing::TweenSceneTest;

// The third argument of MoveX is a speed here: 6 units at 2 per second take 3 s, which is 180
// frames of 1/60 s. The step size is not exact in binary, so stopping at frame 179 and again at
// 180 shows that summed rounding neither ends the tween early nor costs it an extra frame.
TEST(TweenSpeedTest, DistanceSixAtSpeedTwoEndsAfterExactlyThreeSecondsOfFrames) {
  Scene scene;
  HeadlessDriver driver(scene);  // 1/60 s frames
  Transform& transform = scene.CreateObject("cart").GetTransform();
  const Tween tween = scene.Tweens().MoveX(transform, 6.0f, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
  driver.Step(179);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_LT(transform.Position().x, 6.0f);
  EXPECT_NEAR(transform.Position().x, 6.0f * 179.0f / 180.0f, 1e-4f);
  // Duration answers in seconds even though a speed was passed in, and it is read while the tween
  // is still active.
  EXPECT_FLOAT_EQ(tween.Duration(), 3.0f);
  driver.Step();
  // The last frame must write the end value itself, so this compares exactly where the position in
  // mid-run above needs a tolerance.
  EXPECT_EQ(transform.Position().x, 6.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, SpeedBasedDurationIsMeasuredFromTheValueWhenTheDelayEnds) {
  // Starts at 0, but is moved to 2 during the 1 s delay: 4 units at 2 per second = 2 s.
  const Tween tween = tweens.MoveX(transform, 6.0f, 2.0f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(1.0f);
  // Half of the 1 s delay, so the move on the next line still falls inside it.
  driver.Step(2);
  transform.SetPosition({2.0f, 0.0f, 0.0f});
  // Two of these six frames finish the delay and four run the tween: 2 + 2 * 1 s = 4. A duration
  // measured from 0 would be 3 s, and x would be about 3.33 here.
  driver.Step(6);  // 1 s into the 2 s run
  EXPECT_FLOAT_EQ(X(), 4.0f);
  // Seven of the eight run frames are done after this, so the tween must still be active; the
  // single step that follows ends it on frame 12.
  driver.Step(3);
  EXPECT_TRUE(tween.IsActive());
  driver.Step();
  EXPECT_EQ(X(), 6.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, DelayPostponesStartAndTheStartValueIsReadWhenItEnds) {
  std::vector<std::string> events;
  // Frames() does not yet count the frame being stepped while a callback runs, hence the + 1 in
  // both events to get the frame's number counted from one.
  tweens.MoveX(transform, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnStart([&] { events.push_back("start@" + std::to_string(driver.Frames() + 1)); })
      .OnComplete([&] { events.push_back("complete@" + std::to_string(driver.Frames() + 1)); });
  driver.Step();
  EXPECT_TRUE(events.empty());
  transform.SetPosition({4.0f, 0.0f, 0.0f});  // still in the delay: this becomes the start
  driver.Step();                              // the delay ends exactly on this frame
  EXPECT_EQ(events, (std::vector<std::string>{"start@2"}));
  // The start frame spends all its time on the delay and leaves nothing for the movement, so x is
  // still the start value.
  EXPECT_EQ(X(), 4.0f);
  // Half of the way from 4 to 10 is 7. Had the start been read at creation, when x was 0, this
  // would be 5.
  driver.Step(2);  // 0.5 s into the tween
  EXPECT_FLOAT_EQ(X(), 7.0f);
  driver.Step(2);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"start@2", "complete@6"}));
}

// One loop is four frames and each frame moves the value by 1. Frame 5 is the first of the second
// loop, so it gives 1 for Restart, 3 for Yoyo on its way back, and would give 5 for Incremental,
// which adds the next loop on top of the last.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  std::vector<std::pair<int, float>> samples;  // frame, value
  // An even number of Yoyo loops ends back at 0 and an odd number at 4; two Incremental loops end
  // at 4 + 4 = 8.
  float endValue;
  // Four frames per loop times the loop count. It has to change together with loops, since the
  // test expects the tween to be active on each earlier frame.
  int endFrame;
};

// 0 -> 4 over 1 s, linear, quarter-second frames.
const LoopCase kLoopCases[] = {
    {"restart x3", LoopType::Restart, 3, {{2, 2.0f}, {5, 1.0f}, {11, 3.0f}}, 4.0f, 12},
    {"yoyo x2", LoopType::Yoyo, 2, {{2, 2.0f}, {5, 3.0f}, {7, 1.0f}}, 0.0f, 8},
    {"yoyo x3", LoopType::Yoyo, 3, {{6, 2.0f}, {9, 1.0f}}, 4.0f, 12},
    {"incremental x2", LoopType::Incremental, 2, {{2, 2.0f}, {6, 6.0f}}, 8.0f, 8},
};

TEST_F(TweenTimingTest, LoopsFollowTheirTypeAndEndOnTheRightValue) {
  for (const LoopCase& c : kLoopCases) {
    // No loop type here produces a negative value, so -1 cannot be mistaken for something the
    // setter wrote.
    float value = -1.0f;
    int stepCompletes = 0;
    int completes = 0;
    // The tween of the case before has ended by now, so the cases share one scene without
    // disturbing each other. Frames are therefore counted per case and not read from the driver.
    const Tween tween = tweens.FloatValue(0.0f, 4.0f, 1.0f, [&](float v) { value = v; })
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++stepCompletes; })
                            .OnComplete([&] { ++completes; });
    for (int frame = 1; frame <= c.endFrame; ++frame) {
      driver.Step();
      for (const auto& [at, expected] : c.samples) {
        if (at == frame) {
          EXPECT_FLOAT_EQ(value, expected) << c.name << " frame " << frame;
        }
      }
      // Guards the joins between loops: finishing one that is not the last must neither end the
      // tween nor run OnComplete.
      if (frame < c.endFrame) {
        EXPECT_TRUE(tween.IsActive()) << c.name << " frame " << frame;
        EXPECT_EQ(completes, 0) << c.name;
      }
    }
    EXPECT_EQ(value, c.endValue) << c.name;
    EXPECT_FALSE(tween.IsActive()) << c.name;
    // The last loop counts as well, so its frame runs both OnStepComplete and OnComplete.
    EXPECT_EQ(stepCompletes, c.loops) << c.name;
    EXPECT_EQ(completes, 1) << c.name;
  }
}

TEST_F(TweenTimingTest, StepCompleteRunsOnTheFrameEachLoopEnds) {
  std::vector<std::int64_t> frames;
  // No ease is set because only the loop length matters: 0.5 s is two frames, so the loops end on
  // frames 2, 4 and 6. As above, + 1 names the frame in progress.
  tweens.FloatValue(0.0f, 1.0f, 0.5f, [](float) {}).SetLoops(3).OnStepComplete([&] {
    frames.push_back(driver.Frames() + 1);
  });
  // Four frames more than the loops need, to show that the callback stays quiet once the tween is
  // over.
  driver.Step(10);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 4, 6}));
}

TEST_F(TweenTimingTest, EndlessLoopNeverCompletesUntilKilledWithComplete) {
  float value = 0.0f;
  bool completed = false;
  const Tween tween = tweens.FloatValue(0.0f, 8.0f, 1.0f, [&](float v) { value = v; })
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnComplete([&] { completed = true; });
  // Ten whole loops and a quarter of the eleventh: 8 * 0.25 = 2. The value starts over with each
  // loop; adding the loops up would give 82.
  driver.Step(41);  // 10.25 s
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FLOAT_EQ(value, 2.0f);
  // Passing true makes Kill write the end value and run OnComplete at once, with no further frame,
  // which is how a loop count of -1 can still complete.
  tween.Kill(true);
  EXPECT_EQ(value, 8.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTimingTest, IntValueReportsEachIntegerOnce) {
  std::vector<int> quarter;
  // Quarter-second frames give 2.5, 5, 7.5 and 10 before rounding. The two steps beyond the end
  // report nothing more.
  tweens.IntValue(0, 10, 1.0f, [&](int v) { quarter.push_back(v); }).SetEase(Ease::Linear);
  driver.Step(6);
  // 2.5 and 7.5 round away from zero.
  EXPECT_EQ(quarter, (std::vector<int>{3, 5, 8, 10}));

  Scene fine;
  HeadlessDriver fineDriver(fine);  // 60 updates over the tween
  std::vector<int> counted;
  // Each update moves the unrounded value by 0.05, so many updates in a row round to the same
  // integer. The setter must run for a change, plus once for the initial 0: four calls for 60
  // updates.
  fine.Tweens().IntValue(0, 3, 1.0f, [&](int v) { counted.push_back(v); }).SetEase(Ease::Linear);
  fineDriver.Step(70);
  EXPECT_EQ(counted, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenTimingTest, RelativeEndIsAnOffsetFromTheStart) {
  transform.SetPosition({3.0f, 1.0f, 0.0f});
  // The offset is added to where the object stands: (3, 1) + (2, -1) = (5, 0). Without SetRelative
  // the same vector would be the end point.
  tweens.Move(transform, {2.0f, -1.0f, 0.0f}, 0.5f).SetRelative();
  driver.Step(2);
  EXPECT_EQ(transform.Position(), (Vector3{5.0f, 0.0f, 0.0f}));
}

TEST_F(TweenTimingTest, MoveIsWorldSpaceAndMoveLocalIsParentSpace) {
  SceneObject& parent = scene.CreateObject("carriage");
  parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  SceneObject& a = scene.CreateObject("a", &parent);
  SceneObject& b = scene.CreateObject("b", &parent);
  // Both tweens get the same target, and each result is checked in the other space. With the
  // parent at x = 10, world 12 is local 2, while local 12 is world 22; a mix-up of the spaces
  // would swap these.
  tweens.Move(a.GetTransform(), {12.0f, 1.0f, 0.0f}, 0.5f);
  tweens.MoveLocal(b.GetTransform(), {12.0f, 1.0f, 0.0f}, 0.5f);
  driver.Step(2);
  EXPECT_EQ(a.GetTransform().LocalPosition(), (Vector3{2.0f, 1.0f, 0.0f}));
  EXPECT_EQ(b.GetTransform().Position(), (Vector3{22.0f, 1.0f, 0.0f}));
}

// In the two-hop case frame 1 is the middle of the first hop: the line is at y = 0.5 and the hop
// adds 1, giving 1.5. Frame 2 lies between the hops, so y is just the line, 1.
struct JumpCase {
  const char* name;
  Vector3 end;
  float power;
  int jumps;
  std::vector<std::pair<int, Vector3>> samples;  // frame, position
};

// Linear ease over 1 s: y = straight line + power * 4f(1 - f) per hop.
const JumpCase kJumpCases[] = {
    {"one hop", {4.0f, 0.0f, 0.0f}, 2.0f, 1, {{1, {1.0f, 1.5f, 0.0f}}, {2, {2.0f, 2.0f, 0.0f}}}},
    {"two hops up a step", {4.0f, 2.0f, 0.0f}, 1.0f, 2, {{1, {1.0f, 1.5f, 0.0f}}, {2, {2.0f, 1.0f, 0.0f}}}},
};

TEST_F(TweenTimingTest, JumpArcsAboveTheLineAndLandsExactly) {
  for (const JumpCase& c : kJumpCases) {
    // The case before left the object on its end point, and the jump takes its start from the
    // object, so each case has to go back to the origin.
    transform.SetPosition({0.0f, 0.0f, 0.0f});
    tweens.Jump(transform, c.end, c.power, c.jumps, 1.0f).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 4; ++frame) {
      driver.Step();
      for (const auto& [at, expected] : c.samples) {
        if (at == frame) {
          EXPECT_NEAR(transform.Position().x, expected.x, 1e-5f) << c.name << " frame " << frame;
          EXPECT_NEAR(transform.Position().y, expected.y, 1e-5f) << c.name << " frame " << frame;
        }
      }
    }
    // Frame 4 completes the 1 s jump and must land on the end without any remainder of the arc,
    // hence the exact comparison.
    EXPECT_EQ(transform.Position(), c.end) << c.name;
  }
}

TEST(TweenJumpTest, PeakIsNearPowerAboveTheLine) {
  Scene scene;
  HeadlessDriver driver(scene);
  Transform& transform = scene.CreateObject("hopper").GetTransform();
  transform.SetPosition({0.0f, 1.0f, 0.0f});
  // Start and end share y = 1, so the line is flat and the peak should be 1 + 3 = 4. With the
  // default ease no frame is sure to hit the top exactly, which is what the 0.01 tolerance below
  // is for.
  scene.Tweens().Jump(transform, {6.0f, 1.0f, 0.0f}, 3.0f, 1, 1.0f);  // default ease
  float peak = -1.0f;
  for (int i = 0; i < 70; ++i) {
    driver.Step();
    peak = std::max(peak, transform.Position().y);
  }
  EXPECT_NEAR(peak, 4.0f, 0.01f);
  EXPECT_EQ(transform.Position(), (Vector3{6.0f, 1.0f, 0.0f}));
}

TEST(TweenPunchTest, PunchSwingsBothWaysAndSettlesExactlyOnTheStart) {
  Scene scene;
  HeadlessDriver driver(scene);
  Transform& transform = scene.CreateObject("crate").GetTransform();
  // Unequal x and y make the later check meaningful: the same punch on both axes must keep y - x
  // at 1, so the punch is added to the start scale and does not replace or multiply it.
  transform.SetLocalScale({1.0f, 2.0f, 1.0f});
  const Tween tween = scene.Tweens().PunchScale(transform, {0.5f, 0.5f, 0.0f}, 0.5f, 6.0f, 1.0f);
  float high = 1.0f;
  float low = 1.0f;
  for (int i = 0; i < 40; ++i) {
    driver.Step();
    high = std::max(high, transform.LocalScale().x);
    low = std::min(low, transform.LocalScale().x);
    EXPECT_FLOAT_EQ(transform.LocalScale().y - transform.LocalScale().x, 1.0f);
  }
  // The first swing has to use more than half of the 0.5 punch, the swing back must pass below the
  // start, and nothing may exceed start plus punch, 1.5.
  EXPECT_GT(high, 1.25f);
  EXPECT_LT(low, 0.85f);
  EXPECT_LE(high, 1.5f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(transform.LocalScale(), (Vector3{1.0f, 2.0f, 1.0f}));
}

TEST(TweenPunchTest, ZeroElasticityNeverGoesBelowTheStart) {
  Scene scene;
  HeadlessDriver driver(scene);
  Transform& transform = scene.CreateObject("crate").GetTransform();
  // Same punch as above but with elasticity, the last argument, at 0: the scale may swell and
  // shrink but not swing through to the other side of 1.
  scene.Tweens().PunchScale(transform, {0.5f, 0.5f, 0.5f}, 0.5f, 6.0f, 0.0f);
  for (int i = 0; i < 40; ++i) {
    driver.Step();
    EXPECT_GE(transform.LocalScale().x, 1.0f);
  }
  EXPECT_EQ(transform.LocalScale(), Vector3::One());
}

// Builds a new scene for each call, so the path depends on nothing but the seed. The 0.5 s shake
// lasts 30 of the 35 frames, which leaves the final entries at rest for the check on the end
// position.
std::vector<Vector3> ShakePath(std::uint64_t seed) {
  Scene scene(seed);
  HeadlessDriver driver(scene);
  Transform& transform = scene.CreateObject("camera").GetTransform();
  transform.SetLocalPosition({3.0f, 4.0f, 0.0f});
  scene.Tweens().ShakePosition(transform, 0.5f, {1.0f, 0.5f, 0.0f}, scene.GetRandom());
  std::vector<Vector3> path;
  for (int i = 0; i < 35; ++i) {
    driver.Step();
    path.push_back(transform.LocalPosition());
  }
  return path;
}

TEST(TweenShakeTest, ShakeStaysWithinStrengthAndEndsExactlyOnTheStart) {
  const std::vector<Vector3> path = ShakePath(5);
  const Vector3 start{3.0f, 4.0f, 0.0f};
  float farthest = 0.0f;
  for (const Vector3& p : path) {
    const Vector3 offset = p - start;
    // Strength is a limit per axis, not on the length of the offset: 1 for x, 0.5 for y, and a
    // strength of 0 must leave z untouched.
    EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-5f);
    EXPECT_EQ(offset.z, 0.0f);
    farthest = std::max(farthest, offset.Magnitude());
  }
  // The limits above would also hold for an object that stands still, so this demands a real
  // movement.
  EXPECT_GT(farthest, 0.3f);
  EXPECT_EQ(path.back(), start);
  // Drawn from the scene's generator: the same seed shakes the same way.
  EXPECT_EQ(ShakePath(5), path);
  EXPECT_NE(ShakePath(6), path);
}

TEST_F(TweenTimingTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
  // Both tweens start at 0, so a value still at -1 shows that the setter did not run at all, not
  // even with the start value.
  float scaled = -1.0f;
  float unscaled = -1.0f;
  bool scaledStarted = false;
  tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; })
      .SetEase(Ease::Linear)
      .OnStart([&] { scaledStarted = true; });
  tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
  scene.GetTime().SetTimeScale(0.0f);
  driver.Step(2);
  EXPECT_EQ(scaled, -1.0f);
  EXPECT_FALSE(scaledStarted);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  scene.GetTime().SetTimeScale(2.0f);
  // One 0.25 s frame at scale 2 is 0.5 s of scaled time, and the scaled tween starts and uses all
  // of it on this frame. The unscaled one gets its plain 0.25 s.
  driver.Step();
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTimingTest, TweensUpdateInCreationOrderAndOnesCreatedDuringUpdateWaitAFrame) {
  std::vector<std::string> log;
  // The nested tween is created in the middle of the first update, before "b" has had its turn. It
  // must neither run in that frame nor get in front of "b".
  tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float) { log.push_back("a"); }).OnStart([&] {
    tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float v) { log.push_back("late " + std::to_string(v)); })
        .SetEase(Ease::Linear);
  });
  tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float) { log.push_back("b"); });
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  // The late tween's first update covers one full frame, 0.25, without making up for the frame it
  // was created in.
  driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late 0.250000"}));
}

TEST_F(TweenTimingTest, RotateAndScaleReachTheirLocalEnds) {
  tweens.Rotate(transform, {0.0f, 0.0f, 720.0f}, 1.0f).SetEase(Ease::Linear);
  // The single number applies to all three axes. Both tweens drive the same transform side by
  // side, as they write different parts of it.
  tweens.Scale(transform, 3.0f, 1.0f).SetEase(Ease::Linear);
  driver.Step(2);
  // Half of 720 degrees. A rotation that took the shortest way would have nothing to do here,
  // since 720 and 0 are the same orientation.
  EXPECT_FLOAT_EQ(transform.LocalEulerAngles().z, 360.0f);  // no wrapping: it spins twice
  EXPECT_EQ(transform.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
  driver.Step(2);
  EXPECT_EQ(transform.LocalEulerAngles(), (Vector3{0.0f, 0.0f, 720.0f}));
  EXPECT_EQ(transform.LocalScale(), (Vector3{3.0f, 3.0f, 3.0f}));
}

}  // namespace
}  // namespace engine
