// Nesting, stopping, owners going away, exceptions and the delayed-call helper.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "RoutineTestSupport.h"
#include "engine/routine/Delayed.h"
#include "engine/routine/RoutineScheduler.h"

namespace railguard_routine_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using engine::SceneObject;
using engine::WaitEndOfFrame;
using engine::WaitFixedStep;
using engine::WaitSeconds;
using engine::WaitUntil;
using Log = std::vector<std::string>;

// Tests how routines end: on their own, through a parent, by handle, by stop-all, with their
// owner's object, or by an exception. Most routines here write frame-stamped entries to a log or
// frame list, and a Sentinel inside the coroutine frame sets a flag when that frame is destroyed.
// The tests start routines on a component, step the driver a known number of frames, and compare
// both records. References passed to a routine must outlive it, which is why destruction flags
// mostly come from the fixture and not from test locals. The last test covers delayed calls, which
// are stopped by the same means.
std::string At(const Scene& scene, const std::string& what) { return std::to_string(FrameOf(scene)) + what; }

// ---- nesting ----

Routine TwoFrameChild(const Scene& scene, Log& log, bool& destroyed) {
  Sentinel sentinel(destroyed);
  log.push_back(At(scene, "child-begin"));
  co_await NextFrame{};
  co_await NextFrame{};
  log.push_back(At(scene, "child-end"));
}

Routine Parent(const Scene& scene, Log& log, bool& childDestroyed, bool& parentDestroyed) {
  Sentinel sentinel(parentDestroyed);
  log.push_back(At(scene, "parent-begin"));
  // The child starts running at once, in the parent's frame number, and the parent stays suspended
  // until it ends.
  co_await TwoFrameChild(scene, log, childDestroyed);
  log.push_back(At(scene, "parent-after-child"));
  co_await NextFrame{};
  log.push_back(At(scene, "parent-end"));
}

// The name is taken by value so that the coroutine frame owns a copy. A reference would point to a
// temporary string that is gone after the starting statement.
Routine EveryFrame(const Scene& scene, Log& log, std::string name) {
  for (;;) {
    co_await NextFrame{};
    log.push_back(At(scene, name));
  }
}

TEST_F(RoutineTest, RoutineParentResumesTheMomentItsChildEnds) {
  Log log;
  // A flag from the fixture is not a local of the test body, so a routine destroyed after the body
  // has ended still has somewhere valid to write.
  bool& childDestroyed = Flag();
  bool& parentDestroyed = Flag();
  probe.StartRoutine(Parent(scene, log, childDestroyed, parentDestroyed));
  probe.StartRoutine(EveryFrame(scene, log, "other"));
  // The child waits two frames, so it ends in frame 2. The parent carries on in that same pass,
  // ahead of "other", which was started later.
  driver.Step(2);
  EXPECT_TRUE(childDestroyed) << "the child's frame goes as soon as the parent moves on";
  EXPECT_FALSE(parentDestroyed);
  driver.Step(1);
  EXPECT_EQ(log, (Log{"0parent-begin", "0child-begin", "1other", "2child-end", "2parent-after-child", "2other",
                      "3parent-end", "3other"}));
  EXPECT_TRUE(parentDestroyed);
}

TEST_F(RoutineTest, RoutineChildThatNeverWaitsLetsTheParentRunOn) {
  Log log;
  // These lambdas take parameters and capture nothing on purpose: parameters are copied into the
  // coroutine frame, while captures stay in the lambda object, which dies at the end of the
  // statement.
  probe.StartRoutine([](Log& out) -> Routine {
    co_await [](Log& o) -> Routine {
      o.push_back("child");
      co_return;
    }(out);
    co_await Routine{};  // an empty routine is no wait at all
    out.push_back("parent");
  }(log));
  // No Step has been made, so both ran to their ends inside StartRoutine.
  EXPECT_EQ(log, (Log{"child", "parent"}));
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineParentContinuesInTheChildsPass) {
  bool parentInFixedStep = false;
  std::int64_t frame = 0;
  probe.StartRoutine([](const Scene& s, bool& inStep, std::int64_t& at) -> Routine {
    co_await [](const Scene&) -> Routine { co_await WaitFixedStep{}; }(s);
    // Written by the parent after the child's fixed-step wait. It would be false if the parent
    // were put off until the regular frame pass.
    inStep = s.GetTime().InFixedStep();
    at = FrameOf(s);
  }(scene, parentInFixedStep, frame));
  driver.Step(3);
  EXPECT_TRUE(parentInFixedStep);
  EXPECT_EQ(frame, 2);
}

// Each level awaits the next one down: depths 0 and 1 wait for a child, depth 2 waits for frames
// without end. The outer two can therefore go only by being destroyed.
Routine Nest(std::size_t depth, std::array<bool, 3>& destroyed) {
  Sentinel sentinel(destroyed[depth]);
  if (depth + 1 < destroyed.size()) {
    co_await Nest(depth + 1, destroyed);
  } else {
    for (;;) {
      co_await NextFrame{};
    }
  }
}

TEST_F(RoutineTest, RoutineStoppingTheParentDestroysTheWholeChain) {
  std::array<bool, 3> destroyed{};
  const RoutineHandle handle = probe.StartRoutine(Nest(0, destroyed));
  driver.Step(3);
  EXPECT_EQ(destroyed, (std::array<bool, 3>{false, false, false}));
  EXPECT_TRUE(scene.Routines().IsRunning(handle));
  probe.StopRoutine(handle);
  // Checked with no Step in between, so the chain must be gone when StopRoutine returns.
  // Destroying the outer frame destroys the child routine it holds, and so on down.
  EXPECT_EQ(destroyed, (std::array<bool, 3>{true, true, true}));
  EXPECT_FALSE(scene.Routines().IsRunning(handle));
}

// ---- stopping ----

TEST_F(RoutineTest, RoutineStopByHandleEndsItAtOnceAndOnlyIt) {
  Frames stopped, kept;
  bool& stoppedDestroyed = Flag();
  bool& keptDestroyed = Flag();
  Frames finished;
  // Ends by itself in frame 1, which gives a handle to a finished routine for the checks below.
  const RoutineHandle done = probe.StartRoutine(RecordAfter(NextFrame{}, scene, finished));
  const RoutineHandle a = probe.StartRoutine(RecordEveryFrame(scene, stopped, stoppedDestroyed));
  const RoutineHandle b = probe.StartRoutine(RecordEveryFrame(scene, kept, keptDestroyed));
  EXPECT_NE(a, b);
  driver.Step(3);
  EXPECT_FALSE(scene.Routines().IsRunning(done));
  EXPECT_TRUE(scene.Routines().IsRunning(a));

  probe.StopRoutine(a);
  EXPECT_TRUE(stoppedDestroyed);
  EXPECT_FALSE(scene.Routines().IsRunning(a));
  // Finished, already stopped and empty handles are left alone.
  probe.StopRoutine(a);
  probe.StopRoutine(done);
  probe.StopRoutine(RoutineHandle{});
  driver.Step(2);

  // The two further steps add frames 4 and 5 to the kept routine only.
  EXPECT_EQ(stopped, (Frames{1, 2, 3}));
  EXPECT_EQ(kept, (Frames{1, 2, 3, 4, 5}));
  EXPECT_FALSE(keptDestroyed);
  EXPECT_TRUE(scene.Routines().IsRunning(b));
}

TEST_F(RoutineTest, RoutineStopAllStopsOnlyThatComponentsRoutines) {
  Probe& other = scene.CreateObject("other").AddComponent<Probe>();
  // A second component on the same object. Its routines must survive, since stop-all goes by
  // component and not by object.
  Probe& sibling = object.AddComponent<Probe>();
  Frames mine1, mine2, theirs, siblings;
  bool& d1 = Flag();
  bool& d2 = Flag();
  bool& d3 = Flag();
  bool& d4 = Flag();
  probe.StartRoutine(RecordEveryFrame(scene, mine1, d1));
  probe.StartRoutine(RecordEveryFrame(scene, mine2, d2));
  other.StartRoutine(RecordEveryFrame(scene, theirs, d3));
  sibling.StartRoutine(RecordEveryFrame(scene, siblings, d4));
  driver.Step(2);
  probe.StopAllRoutines();
  driver.Step(2);
  EXPECT_EQ(mine1, (Frames{1, 2}));
  EXPECT_EQ(mine2, (Frames{1, 2}));
  EXPECT_TRUE(d1 && d2);
  EXPECT_EQ(theirs, (Frames{1, 2, 3, 4}));
  EXPECT_EQ(siblings, (Frames{1, 2, 3, 4}));
  EXPECT_EQ(scene.Routines().RunningCount(), 2u);
}

// Ends by itself after count frames, or earlier if it is stopped.
Routine FramesThenEnd(const Scene& scene, Frames& frames, int count) {
  for (int i = 0; i < count; ++i) {
    co_await NextFrame{};
    frames.push_back(FrameOf(scene));
  }
}

// Stopping all of a component's routines skips the search when it has none
// left running, so the count behind that must follow every way a routine
// ends: on its own, by its handle, by a throw, by stop-all, by a hidden owner.
TEST_F(RoutineTest, RoutineStopAllStillFindsWhatIsLeftAfterOthersEnded) {
  Frames ownEnd, byHandle, left, again;
  // Three routines leave in three ways: this one ends by itself in frame 1, the second is stopped
  // by handle after frame 2, and the third is left for stop-all after frame 3.
  probe.StartRoutine(FramesThenEnd(scene, ownEnd, 1));
  const RoutineHandle handle = probe.StartRoutine(FramesThenEnd(scene, byHandle, 10));
  bool& leftDestroyed = Flag();
  probe.StartRoutine(RecordEveryFrame(scene, left, leftDestroyed));
  driver.Step(2);
  probe.StopRoutine(handle);
  driver.Step(1);
  probe.StopAllRoutines();
  // One more frame, so that a routine missed by stop-all would add a 4 to its list.
  driver.Step(1);
  EXPECT_EQ(ownEnd, (Frames{1}));
  EXPECT_EQ(byHandle, (Frames{1, 2}));
  EXPECT_EQ(left, (Frames{1, 2, 3}));
  EXPECT_TRUE(leftDestroyed);
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);

  // Hidden and shown again: a routine started afterwards is still stopped by stop-all.
  object.SetActive(false);
  // Nothing is running while the object is hidden, so hiding must leave the count right at zero; a
  // wrong count could make the stop-all below skip its search.
  object.SetActive(true);
  bool& againDestroyed = Flag();
  probe.StartRoutine(RecordEveryFrame(scene, again, againDestroyed));
  driver.Step(1);
  probe.StopAllRoutines();
  driver.Step(1);
  EXPECT_EQ(again.size(), 1u);
  EXPECT_TRUE(againDestroyed);
}

// The owner's object stops being active in the scene, or goes, between frames
// 5 and 6; afterwards the test brings it back if it can.
enum class OwnerChange { kDeactivateSelf, kDeactivateParent, kDestroySelf, kDestroyParent, kDisableComponent };

// One way of changing the owner, the frames in which its routine should have resumed over nine
// steps, and whether it should still be running at the end.
struct OwnerCase {
  std::string label;
  OwnerChange change;
  Frames expected;
  bool keepsRunning;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.label; }

// Does not use the RoutineTest fixture, because the test builds its own scene with a parent above
// the owner's object.
class RoutineOwnerChange : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(RoutineOwnerChange, StopsWithTheOwnersObject) {
  const OwnerCase& c = GetParam();
  Frames resumed;
  bool destroyed = false;  // outlives the scene, whose teardown may still destroy the routine
  Scene scene;
  engine::HeadlessDriver driver(scene, 1.0f / 60.0f);
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  Probe& owner = child.AddComponent<Probe>();
  const RoutineHandle handle = owner.StartRoutine(RecordEveryFrame(scene, resumed, destroyed));
  driver.Step(5);

  switch (c.change) {
    case OwnerChange::kDeactivateSelf:
      child.SetActive(false);
      break;
    case OwnerChange::kDeactivateParent:
      parent.SetActive(false);
      break;
    case OwnerChange::kDestroySelf:
      scene.Destroy(child);
      break;
    case OwnerChange::kDestroyParent:
      scene.Destroy(parent);
      break;
    case OwnerChange::kDisableComponent:
      owner.SetEnabled(false);
      break;
  }
  // Frames 6 and 7 pass with the change in force. Frames 8 and 9 follow once it has been undone,
  // to show that a stopped routine does not come back.
  driver.Step(2);
  // The destroy cases have no branch: after those two steps the reference to the destroyed object
  // must not be used.
  if (c.change == OwnerChange::kDeactivateSelf) {
    child.SetActive(true);
  } else if (c.change == OwnerChange::kDeactivateParent) {
    parent.SetActive(true);
  } else if (c.change == OwnerChange::kDisableComponent) {
    owner.SetEnabled(true);
  }
  driver.Step(2);

  EXPECT_EQ(resumed, c.expected);
  EXPECT_EQ(scene.Routines().IsRunning(handle), c.keepsRunning);
  // Stopped and destroyed go together: a routine that is no longer running must not leave its
  // frame behind.
  EXPECT_EQ(destroyed, !c.keepsRunning);
}

// Deactivation takes effect at once, so frame 5 is the last. A destroyed object still gets frame
// 6, and a disabled component's routine runs through to 9. The labels become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineOwnerChange,
    ::testing::Values(OwnerCase{"DeactivateSelf", OwnerChange::kDeactivateSelf, {1, 2, 3, 4, 5}, false},
                      OwnerCase{"DeactivateParent", OwnerChange::kDeactivateParent, {1, 2, 3, 4, 5}, false},
                      // A destroyed object lives to the end of the frame, and so do its routines.
                      OwnerCase{"DestroySelf", OwnerChange::kDestroySelf, {1, 2, 3, 4, 5, 6}, false},
                      OwnerCase{"DestroyParent", OwnerChange::kDestroyParent, {1, 2, 3, 4, 5, 6}, false},
                      // Switching off only the component leaves its timers going.
                      OwnerCase{"DisableComponent", OwnerChange::kDisableComponent, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return info.param.label; });

TEST_F(RoutineTest, RoutineOnAnInactiveObjectIsNotStarted) {
  LogCapture capture;
  object.SetActive(false);
  bool ran = false;
  // The body would set the flag before any wait, so a false shows that not even its first stretch
  // was run.
  const RoutineHandle handle = probe.StartRoutine([](bool& r) -> Routine {
    r = true;
    co_return;
  }(ran));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(ran);
  EXPECT_NE(capture.Text().find("not active"), std::string::npos);
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsToItsNextWaitAndNeverResumes) {
  Log log;
  bool& destroyed = Flag();
  const RoutineHandle handle = probe.StartRoutine([](Probe& owner, const Scene& s, Log& out, bool& d) -> Routine {
    Sentinel sentinel(d);
    co_await NextFrame{};
    out.push_back(At(s, "before-stop"));
    // A coroutine cannot be destroyed while it is executing, so the stop takes hold at the next
    // wait. The following line still runs, but "resumed" must not appear.
    owner.StopAllRoutines();
    out.push_back(At(s, "after-stop"));
    co_await NextFrame{};
    out.push_back(At(s, "resumed"));
  }(probe, scene, log, destroyed));
  driver.Step(1);
  // One step is enough: the frame is destroyed in the pass where the routine stopped itself.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(scene.Routines().IsRunning(handle));
  driver.Step(2);
  EXPECT_EQ(log, (Log{"1before-stop", "1after-stop"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfByHandleBeforeItsFirstWaitEndsIt) {
  // Passed to the second routine by reference, because it gets its value only after StartRoutine
  // has returned. The routine first reads it in frame 3.
  RoutineHandle own;
  bool& destroyed = Flag();
  Log log;
  // The handle is not known yet during the first run; the routine finds it through its owner's stop-all.
  const RoutineHandle handle = probe.StartRoutine([](Probe& owner, Log& out, bool& d) -> Routine {
    Sentinel sentinel(d);
    // Runs inside StartRoutine, so the routine must already be known to its owner for stop-all to
    // find it.
    owner.StopAllRoutines();
    out.push_back("ran-on");
    co_await NextFrame{};
    out.push_back("resumed");
  }(probe, log, destroyed));
  // No Step has been made: the frame goes at its first wait, before StartRoutine returns.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(scene.Routines().IsRunning(handle));
  EXPECT_TRUE(handle) << "a handle is still given out";

  // Later, by handle, from inside.
  Frames frames;
  own = probe.StartRoutine([](Probe& owner, const RoutineHandle& self, const Scene& s, Frames& out) -> Routine {
    for (;;) {
      co_await NextFrame{};
      out.push_back(FrameOf(s));
      if (FrameOf(s) == 3) {
        // The loop goes round once more to its wait and is ended there, so frame 3 is the last one
        // recorded.
        owner.StopRoutine(self);
      }
    }
  }(probe, own, scene, frames));
  driver.Step(5);
  EXPECT_EQ(log, Log{"ran-on"});
  EXPECT_EQ(frames, (Frames{1, 2, 3}));
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineStoppingOthersDuringAPassAffectsOnlyWhatIsStillAhead) {
  Frames early, late;
  bool& earlyDestroyed = Flag();
  bool& lateDestroyed = Flag();
  bool lateGoneAtStop = false;
  RoutineHandle earlyHandle;
  // Both handles go to the stopping routine by reference. This one is filled in only after that
  // routine has started, and is read in frame 3.
  RoutineHandle lateHandle;
  earlyHandle = probe.StartRoutine(RecordEveryFrame(scene, early, earlyDestroyed));
  probe.StartRoutine([](Probe& owner, const Scene& s, const RoutineHandle& e, const RoutineHandle& l,
                        const bool& lateGone, bool& lateGoneAtOnce) -> Routine {
    for (;;) {
      co_await NextFrame{};
      if (FrameOf(s) == 3) {
        owner.StopRoutine(e);
        owner.StopRoutine(l);
        // Copies the flag immediately after the stop, which tells destruction inside the call from
        // destruction at the end of the pass.
        lateGoneAtOnce = lateGone;
      }
    }
  }(probe, scene, earlyHandle, lateHandle, lateDestroyed, lateGoneAtStop));
  // Started last and so resumed last: in frame 3 the stopping routine gets its turn after the
  // early one and before this one.
  lateHandle = probe.StartRoutine(RecordEveryFrame(scene, late, lateDestroyed));
  driver.Step(5);
  EXPECT_EQ(early, (Frames{1, 2, 3})) << "already resumed in frame 3 when stopped";
  EXPECT_EQ(late, (Frames{1, 2})) << "stopped before its turn in frame 3";
  EXPECT_TRUE(earlyDestroyed);
  EXPECT_TRUE(lateGoneAtStop) << "a parked frame is destroyed at the stop, not after the pass";
}

TEST_F(RoutineTest, RoutineConditionThatStopsItsOwnRoutineIsSafe) {
  bool& destroyed = Flag();
  int tests = 0;
  const RoutineHandle handle = probe.StartRoutine([](Probe& owner, int& n, bool& d) -> Routine {
    Sentinel sentinel(d);
    co_await WaitUntil{[&owner, &n] {
      // Tests 0 and 1 only count. Test 2 stops the routine from inside its own condition, which
      // lives in the frame being stopped, so the frame must last until the condition returns.
      if (n == 2) {
        owner.StopAllRoutines();
      }
      ++n;  // the predicate's captures are still in use after the stop
      return false;
    }};
  }(probe, tests, destroyed));
  driver.Step(5);
  // Three and no more, although five frames pass: the condition is not asked again after the stop.
  EXPECT_EQ(tests, 3);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(scene.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectFromInsideIsSafe) {
  Log log;
  bool& destroyed = Flag();
  probe.StartRoutine([](SceneObject& obj, Log& out, bool& d) -> Routine {
    Sentinel sentinel(d);
    co_await NextFrame{};
    // Stops the object's routines, this one included, while it is executing. As with stopping
    // itself, it runs on to its next wait and is destroyed there.
    obj.SetActive(false);
    out.push_back("after-deactivate");
    co_await NextFrame{};
    out.push_back("resumed");
  }(object, log, destroyed));
  driver.Step(3);
  EXPECT_EQ(log, Log{"after-deactivate"});
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

// ---- exceptions ----

struct FailureCase {
  std::string label;
  // Makes the routine under test, which must set the given flag when its frame is destroyed.
  std::function<Routine(bool& destroyed)> make;
  // Text that must appear somewhere in the captured log.
  std::string logged;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

// RoutineTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RoutineFailure : public RoutineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RoutineFailure, IsLoggedAndEndsOnlyThatRoutine) {
  const FailureCase& c = GetParam();
  LogCapture capture;
  Frames bystander;
  bool& bystanderDestroyed = Flag();
  bool& destroyed = Flag();
  // Shares the owner and the passes with the failing routine. Its unbroken frames 1 to 4 show that
  // the exception did not cut a pass short.
  probe.StartRoutine(RecordEveryFrame(scene, bystander, bystanderDestroyed));
  RoutineHandle handle;
  // A routine that throws before its first wait does so inside StartRoutine, and the caller must
  // not see that exception.
  EXPECT_NO_THROW(handle = probe.StartRoutine(c.make(destroyed)));
  EXPECT_NO_THROW(driver.Step(4));

  EXPECT_FALSE(scene.Routines().IsRunning(handle));
  EXPECT_TRUE(destroyed);
  EXPECT_NE(capture.Text().find(c.logged), std::string::npos) << capture.Text();
  EXPECT_EQ(bystander, (Frames{1, 2, 3, 4}));
}

// With frames at 0 it throws during its first run; otherwise it throws in the pass of the frame
// with that number, counted from its start.
Routine ThrowAfterFrames(int frames, bool& destroyed) {
  Sentinel sentinel(destroyed);
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame{};
  }
  throw std::runtime_error("boiler burst");
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineFailure,
    ::testing::Values(
        FailureCase{"BeforeFirstWait", [](bool& d) { return ThrowAfterFrames(0, d); }, "routine: boiler burst"},
        FailureCase{"AfterAWait", [](bool& d) { return ThrowAfterFrames(2, d); }, "routine: boiler burst"},
        FailureCase{"NotAStdException",
                    [](bool& d) -> Routine {
                      // The outer lambda is a plain function that returns the inner coroutine. The
                      // inner one captures nothing, so it does not depend on a lambda object that
                      // is already gone.
                      return [](bool& dd) -> Routine {
                        Sentinel sentinel(dd);
                        co_await NextFrame{};
                        throw 42;
                      }(d);
                    },
                    "routine: unknown exception"},
        FailureCase{"InAChildUncaught",
                    [](bool& d) -> Routine {
                      return [](bool& dd) -> Routine {
                        // A local of the parent's frame, which outlives the awaited child, so the
                        // child's sentinel can still write to it while the exception passes
                        // through.
                        bool childDestroyed = false;
                        Sentinel sentinel(dd);
                        co_await ThrowAfterFrames(1, childDestroyed);
                      }(d);
                    },
                    "routine: boiler burst"},
        FailureCase{"InAWaitCondition",
                    [](bool& d) -> Routine {
                      return [](bool& dd) -> Routine {
                        Sentinel sentinel(dd);
                        int tests = 0;
                        co_await WaitUntil{[&tests]() -> bool {
                          // The first test returns false and leaves the routine waiting. The throw
                          // therefore comes from a later test, while the driver is stepping and
                          // the routine itself is not running.
                          if (++tests == 2) {
                            throw std::runtime_error("gauge stuck");
                          }
                          return false;
                        }};
                      }(d);
                    },
                    "gauge stuck"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

TEST_F(RoutineTest, RoutineParentCanCatchWhatItsChildThrows) {
  LogCapture capture;
  Log log;
  bool& childDestroyed = Flag();
  probe.StartRoutine([](const Scene& s, Log& out, bool& d) -> Routine {
    try {
      // The child throws in frame 1, and the exception comes out of this await in the parent, in
      // the same frame.
      co_await ThrowAfterFrames(1, d);
    } catch (const std::runtime_error& e) {
      out.push_back(At(s, std::string("caught ") + e.what()));
    }
    co_await NextFrame{};
    out.push_back(At(s, "carried on"));
  }(scene, log, childDestroyed));
  driver.Step(3);
  EXPECT_EQ(log, (Log{"1caught boiler burst", "2carried on"}));
  EXPECT_TRUE(childDestroyed);
  // A caught exception is the parent's own business, so no "routine:" failure line may be logged.
  EXPECT_EQ(capture.Text().find("routine:"), std::string::npos) << capture.Text();
}

// ---- delayed calls ----

TEST_F(RoutineTest, RoutineDelayedCallRunsOnceAfterTheDelay) {
  Frames scaled, real, cancelled, dropped;
  // Starts the delays at frame 3 and not at 0, so that the expected frames show the delay is
  // counted from the call.
  driver.Step(3);
  engine::StartDelayed(probe, 0.5, [&] { scaled.push_back(Frame()); });
  engine::StartDelayedRealtime(probe, 0.5, [&] { real.push_back(Frame()); });
  const RoutineHandle handle = engine::StartDelayed(probe, 0.5, [&] { cancelled.push_back(Frame()); });
  Probe& doomed = scene.CreateObject("doomed").AddComponent<Probe>();
  engine::StartDelayed(doomed, 0.5, [&] { dropped.push_back(Frame()); });
  driver.Step(10);
  // At frame 13 the delay is still running, so the call is cancelled before it is due. The next
  // line drops another one by deactivating its owner's object.
  probe.StopRoutine(handle);
  doomed.Object().SetActive(false);
  scene.GetTime().SetTimeScale(0.0f);  // frames 14..23 paused
  driver.Step(10);
  scene.GetTime().SetTimeScale(1.0f);
  driver.Step(40);

  // Half a second is 30 frames here, so a call made in frame 3 is due in frame 33. The scaled one
  // also sits out the ten paused frames and fires in 43, while the real-time one ignores the
  // pause.
  EXPECT_EQ(scaled, Frames{43});
  EXPECT_EQ(real, Frames{33});
  EXPECT_TRUE(cancelled.empty());
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace railguard_routine_test
