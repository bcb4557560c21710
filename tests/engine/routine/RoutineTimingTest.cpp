// When each kind of wait ends, against frame numbers worked out by hand for a
// 1/60 s frame and the 0.02 s fixed step. With 1/60 s frames, frame k has run
// floor(k * 5 / 6) fixed steps in total, so the frames holding a step are
// 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, ... (one step each, none in 1, 7, 13).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RoutineTestSupport.h"

namespace railguard_routine_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Scene;
using engine::WaitEndOfFrame;
using engine::WaitFixedStep;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::WaitWhile;

// Where the routine under test is started; all of them are in frame 3.
enum class Origin {
  kOnUpdate,           // from OnUpdate of frame 3
  kBetweenFrames,      // by the test after frame 3 has run
  kOnFixedUpdate,      // from OnFixedUpdate of frame 3's fixed step
  kFrameRoutine,       // from a routine resumed in frame 3's frame pass
  kFixedStepRoutine,   // from a routine resumed in frame 3's fixed-step pass
  kEndOfFrameRoutine,  // from a routine resumed in frame 3's end-of-frame pass
};

struct TimingCase {
  std::string label;
  Origin origin;
  std::function<Routine(const Scene&, Frames&)> make;
  std::int64_t expectedFrame;
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.label; }

template <typename Wait>
std::function<Routine(const Scene&, Frames&)> After(Wait wait) {
  return [wait](const Scene& scene, Frames& out) { return RecordAfter(wait, scene, out); };
}

// Waits for `wait` (started after frame 2), then starts the routine under test.
template <typename Wait>
Routine LaunchAfter(Wait wait, Probe& owner, std::function<Routine()> make) {
  co_await wait;
  owner.StartRoutine(make());
}

class WaitTiming : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(WaitTiming, EndsInTheExpectedFrame) {
  const TimingCase& c = GetParam();
  Frames resumed;
  std::function<Routine()> make = [&] { return c.make(scene, resumed); };
  bool started = false;
  const auto startOnceInFrame3 = [&](Probe& p) {
    if (!started && Frame() == 3) {
      started = true;
      p.StartRoutine(make());
    }
  };

  switch (c.origin) {
    case Origin::kOnUpdate:
      probe.onUpdate = startOnceInFrame3;
      break;
    case Origin::kOnFixedUpdate:
      probe.onFixedUpdate = startOnceInFrame3;
      break;
    case Origin::kBetweenFrames:
      break;
    case Origin::kFrameRoutine:
    case Origin::kFixedStepRoutine:
    case Origin::kEndOfFrameRoutine:
      driver.Step(2);
      if (c.origin == Origin::kFrameRoutine) {
        probe.StartRoutine(LaunchAfter(NextFrame{}, probe, make));
      } else if (c.origin == Origin::kFixedStepRoutine) {
        probe.StartRoutine(LaunchAfter(WaitFixedStep{}, probe, make));
      } else {
        probe.StartRoutine(LaunchAfter(WaitEndOfFrame{}, probe, make));
      }
      break;
  }
  driver.Step(3 - static_cast<int>(Frame()));
  ASSERT_EQ(Frame(), 3);
  if (c.origin == Origin::kBetweenFrames) {
    probe.StartRoutine(make());
  }
  driver.Step(80);

  EXPECT_EQ(resumed, Frames{c.expectedFrame});
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

const auto kAlwaysTrue = [] { return true; };
const auto kAlwaysFalse = [] { return false; };

INSTANTIATE_TEST_SUITE_P(
    Routine, WaitTiming,
    ::testing::Values(
        // From a per-frame hook: frame 3's delta is already spent.
        TimingCase{"NextFrame", Origin::kOnUpdate, After(NextFrame{}), 4},
        TimingCase{"ZeroSeconds", Origin::kOnUpdate, After(WaitSeconds{0}), 4},
        TimingCase{"NegativeSeconds", Origin::kOnUpdate, After(WaitSeconds{-1}), 4},
        TimingCase{"OneFrameOfSeconds", Origin::kOnUpdate, After(WaitSeconds{1.0 / 60.0}), 4},
        TimingCase{"JustOverOneFrame", Origin::kOnUpdate, After(WaitSeconds{0.02}), 5},
        TimingCase{"HalfSecond", Origin::kOnUpdate, After(WaitSeconds{0.5}), 33},
        TimingCase{"OneSecond", Origin::kOnUpdate, After(WaitSeconds{1}), 63},
        TimingCase{"HalfRealSecond", Origin::kOnUpdate, After(WaitRealSeconds{0.5}), 33},
        TimingCase{"EndOfFrame", Origin::kOnUpdate, After(WaitEndOfFrame{}), 3},
        TimingCase{"FixedStep", Origin::kOnUpdate, After(WaitFixedStep{}), 4},
        TimingCase{"UntilAlreadyTrue", Origin::kOnUpdate, After(WaitUntil{kAlwaysTrue}), 3},
        TimingCase{"WhileAlreadyFalse", Origin::kOnUpdate, After(WaitWhile{kAlwaysFalse}), 3},
        // Between frames: the coming frame is the first that counts.
        TimingCase{"BetweenNextFrame", Origin::kBetweenFrames, After(NextFrame{}), 4},
        TimingCase{"BetweenHalfSecond", Origin::kBetweenFrames, After(WaitSeconds{0.5}), 33},
        TimingCase{"BetweenEndOfFrame", Origin::kBetweenFrames, After(WaitEndOfFrame{}), 4},
        TimingCase{"BetweenFixedStep", Origin::kBetweenFrames, After(WaitFixedStep{}), 4},
        // From a fixed-step hook: the step's own routine pass is still ahead.
        TimingCase{"HookFixedStep", Origin::kOnFixedUpdate, After(WaitFixedStep{}), 3},
        TimingCase{"HookNextFrame", Origin::kOnFixedUpdate, After(NextFrame{}), 4},
        TimingCase{"HookEndOfFrame", Origin::kOnFixedUpdate, After(WaitEndOfFrame{}), 3},
        TimingCase{"HookHalfSecond", Origin::kOnFixedUpdate, After(WaitSeconds{0.5}), 33},
        // From inside a pass: never that same pass again.
        TimingCase{"FramePassNextFrame", Origin::kFrameRoutine, After(NextFrame{}), 4},
        TimingCase{"FramePassZeroSeconds", Origin::kFrameRoutine, After(WaitSeconds{0}), 4},
        TimingCase{"FramePassEndOfFrame", Origin::kFrameRoutine, After(WaitEndOfFrame{}), 3},
        TimingCase{"FramePassFixedStep", Origin::kFrameRoutine, After(WaitFixedStep{}), 4},
        TimingCase{"FixedPassFixedStep", Origin::kFixedStepRoutine, After(WaitFixedStep{}), 4},
        TimingCase{"FixedPassEndOfFrame", Origin::kFixedStepRoutine, After(WaitEndOfFrame{}), 3},
        TimingCase{"FixedPassNextFrame", Origin::kFixedStepRoutine, After(NextFrame{}), 4},
        TimingCase{"EndPassEndOfFrame", Origin::kEndOfFrameRoutine, After(WaitEndOfFrame{}), 4},
        TimingCase{"EndPassNextFrame", Origin::kEndOfFrameRoutine, After(NextFrame{}), 4},
        TimingCase{"EndPassFixedStep", Origin::kEndOfFrameRoutine, After(WaitFixedStep{}), 4}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.label; });

TEST_F(RoutineTest, RoutineFixedStepLoopFollowsTheStepsAtSixtyFramesPerSecond) {
  Frames resumed;
  probe.StartRoutine(RecordEach([] { return WaitFixedStep{}; }, 11, scene, resumed));
  driver.Step(20);
  EXPECT_EQ(resumed, (Frames{2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14}));
}

// Frame deltas are floats: 1/50 s rounds down, so 25 of them fall a hair
// short of 0.5 s; the wait must still end on the 25th frame, not the 26th.
TEST(RoutineSeconds, CountWholeFramesDespiteFloatRounding) {
  struct Case {
    float fps;
    double seconds;
    bool real;
    std::int64_t expectedFrame;
  };
  for (const Case c : {Case{60, 0.5, false, 30}, Case{50, 0.5, false, 25}, Case{50, 0.5, true, 25},
                       Case{50, 10, false, 500}, Case{30, 1, false, 30}, Case{144, 2, false, 288},
                       Case{144, 2, true, 288}}) {
    Scene scene;
    engine::HeadlessDriver driver(scene, 1.0f / c.fps);
    Probe& probe = scene.CreateObject("probe").AddComponent<Probe>();
    Frames resumed;
    if (c.real) {
      probe.StartRoutine(RecordAfter(WaitRealSeconds{c.seconds}, scene, resumed));
    } else {
      probe.StartRoutine(RecordAfter(WaitSeconds{c.seconds}, scene, resumed));
    }
    driver.Step(static_cast<int>(c.expectedFrame) + 2);
    EXPECT_EQ(resumed, Frames{c.expectedFrame}) << c.seconds << " s at " << c.fps << " fps";
  }
}

TEST(RoutineFixedStep, ResumesOncePerStepWhenAFrameRunsTwoSteps) {
  // 1/30 s frames against 0.02 s steps: 1, 2, 2 steps in turn.
  Scene scene;
  engine::HeadlessDriver driver(scene, 1.0f / 30.0f);
  Probe& probe = scene.CreateObject("probe").AddComponent<Probe>();
  Frames resumed;
  std::vector<double> stepTimes;
  probe.StartRoutine([](const Scene& s, Frames& frames, std::vector<double>& times) -> Routine {
    for (int i = 0; i < 10; ++i) {
      co_await WaitFixedStep{};
      frames.push_back(FrameOf(s));
      times.push_back(s.GetTime().FixedTime());
    }
  }(scene, resumed, stepTimes));
  driver.Step(8);
  EXPECT_EQ(resumed, (Frames{1, 2, 2, 3, 3, 4, 5, 5, 6, 6}));
  for (std::size_t i = 1; i < stepTimes.size(); ++i) {
    EXPECT_NEAR(stepTimes[i] - stepTimes[i - 1], 0.02, 1e-6) << "a step was skipped or repeated at " << i;
  }
}

TEST_F(RoutineTest, RoutineScaledWaitsStandStillAtTimeScaleZeroAndRealWaitsDoNot) {
  Frames scaled, real, zeroSeconds, nextFrame, fixedStep, condition;
  bool flag = false;
  probe.StartRoutine(RecordAfter(WaitSeconds{0.5}, scene, scaled));
  probe.StartRoutine(RecordAfter(WaitRealSeconds{0.5}, scene, real));
  driver.Step(10);
  scene.GetTime().SetTimeScale(0.0f);  // frames 11..20 are paused
  driver.Step(2);
  probe.StartRoutine(RecordAfter(WaitSeconds{0}, scene, zeroSeconds));
  probe.StartRoutine(RecordAfter(NextFrame{}, scene, nextFrame));
  probe.StartRoutine(RecordAfter(WaitFixedStep{}, scene, fixedStep));
  probe.StartRoutine(RecordAfter(WaitUntil{[&] { return flag; }}, scene, condition));
  driver.Step(3);
  flag = true;
  driver.Step(5);
  scene.GetTime().SetTimeScale(1.0f);
  driver.Step(40);

  // 30 frames of scaled time: 10 before the pause, 20 after it.
  EXPECT_EQ(scaled, Frames{40});
  EXPECT_EQ(real, Frames{30});
  EXPECT_EQ(zeroSeconds, Frames{13});
  EXPECT_EQ(nextFrame, Frames{13});
  EXPECT_EQ(condition, Frames{16});
  // 10/60 s had left 0.0067 s in the step accumulator; frame 21 tops it over 0.02.
  EXPECT_EQ(fixedStep, Frames{21});
}

TEST_F(RoutineTest, RoutineConditionIsTestedAtTheAwaitAndOncePerFrameAfter) {
  bool open = false;
  int tests = 0;
  Frames resumed;
  probe.onUpdate = [&](Probe& p) {
    if (Frame() == 3) {
      p.StartRoutine(RecordAfter(WaitUntil{[&] {
                                   ++tests;
                                   return open;
                                 }},
                                 scene, resumed));
    }
  };
  driver.Step(3);
  EXPECT_EQ(tests, 1) << "not tested again in the frame pass of the frame it began in";
  driver.Step(3);
  EXPECT_EQ(tests, 4);
  EXPECT_TRUE(resumed.empty());
  open = true;
  driver.Step(3);
  EXPECT_EQ(resumed, Frames{7});
  EXPECT_EQ(tests, 5);
}

TEST_F(RoutineTest, RoutineConditionMetByAnUpdateHookEndsTheWaitInThatFrame) {
  bool open = false;
  Frames until, whileClosed;
  probe.onUpdate = [&](Probe&) { open = Frame() >= 5; };
  probe.StartRoutine(RecordAfter(WaitUntil{[&] { return open; }}, scene, until));
  probe.StartRoutine(RecordAfter(WaitWhile{[&] { return !open; }}, scene, whileClosed));
  driver.Step(8);
  EXPECT_EQ(until, Frames{5});
  EXPECT_EQ(whileClosed, Frames{5});
}

TEST_F(RoutineTest, RoutineConditionAlreadyMetDoesNotSuspend) {
  std::vector<std::string> log;
  probe.StartRoutine([](std::vector<std::string>& out) -> Routine {
    out.push_back("before");
    co_await WaitUntil{[] { return true; }};
    out.push_back("until");
    co_await WaitWhile{[] { return false; }};
    out.push_back("while");
  }(log));
  EXPECT_EQ(log, (std::vector<std::string>{"before", "until", "while"}));
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

// Every frame, A, B and C write their name in start order; A starts D in
// frame 1's end-of-frame pass, which D joins only from the next frame.
TEST_F(RoutineTest, RoutinesResumeInStartOrderAndLateStartersWaitForTheNextPass) {
  std::vector<std::string> log;
  const auto named = [&](std::string name, bool startsD) -> Routine {
    return [](std::string n, bool d, Probe& owner, const Scene& s, std::vector<std::string>& out) -> Routine {
      for (int i = 0; i < 3; ++i) {
        co_await WaitEndOfFrame{};
        out.push_back(std::to_string(FrameOf(s)) + n);
        if (d && i == 0) {
          owner.StartRoutine([](const Scene& s2, std::vector<std::string>& out2) -> Routine {
            out2.push_back(std::to_string(FrameOf(s2)) + "D-start");
            for (;;) {
              co_await WaitEndOfFrame{};
              out2.push_back(std::to_string(FrameOf(s2)) + "D");
            }
          }(s, out));
        }
      }
    }(std::move(name), startsD, probe, scene, log);
  };
  probe.StartRoutine(named("A", true));
  probe.StartRoutine(named("B", false));
  probe.StartRoutine(named("C", false));
  driver.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"1A", "1D-start", "1B", "1C", "2A", "2B", "2C", "2D"}));
}

}  // namespace
}  // namespace railguard_routine_test
