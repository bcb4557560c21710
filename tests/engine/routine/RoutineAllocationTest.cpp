// Routines in steady play must not touch the heap: frames are recycled by the
// pool and waiting is free.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RoutineTestSupport.h"
#include "engine/routine/Delayed.h"
#include "engine/routine/RoutineFramePool.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/AllocationCounter.h"

namespace railguard_routine_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineFramePool;
using engine::RoutineHandle;
using engine::Scene;
using engine::WaitEndOfFrame;
using engine::WaitFixedStep;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::WaitWhile;

// Checks how coroutine frames use the heap, in two ways: by counting allocations while routines
// run, and by reading the frame pool's own statistics. Small routines such as this one provide
// steady traffic, while Holding makes frames of a chosen least size that stay alive until
// released. The pool's figures are shared by the whole process, so the tests compare against a
// snapshot taken beforehand instead of expecting fixed totals. Each test warms up or reserves
// first and measures afterwards.
Routine Blip() { co_await NextFrame{}; }

// Every kind of wait and a nested routine, once per lap.
Routine Patrol(int& laps, const bool& gate) {
  for (;;) {
    co_await WaitSeconds{0.05};
    co_await NextFrame{};
    // The gate has to open for this wait and close again for the next, so a lap completes only if
    // the test keeps switching it.
    co_await WaitUntil{[&gate] { return gate; }};
    co_await WaitWhile{[&gate] { return gate; }};
    co_await WaitRealSeconds{0.02};
    co_await WaitFixedStep{};
    co_await WaitEndOfFrame{};
    co_await Blip();
    ++laps;
  }
}

// Ends without waiting, so its frame is taken and given back within the StartRoutine call.
Routine Instant(int& runs) {
  ++runs;
  co_return;
}

TEST_F(RoutineTest, RoutineSteadyStateFramesDoNotAllocate) {
  int laps = 0;
  int fired = 0;
  int instantRuns = 0;
  bool gate = false;
  RoutineHandle previous;
  probe.StartRoutine(Patrol(laps, gate));
  probe.onUpdate = [&](Probe& p) {
    // Closed on every fourth frame and open on the other three, which lets both gate waits in
    // Patrol finish.
    gate = Frame() % 4 != 0;
    engine::StartDelayed(p, 0.1, [&fired] { ++fired; });
    p.StartRoutine(Instant(instantRuns));
    // The handle is empty on the first frame; stopping an empty or finished handle does nothing.
    p.StopRoutine(previous);
    previous = p.StartRoutine(Blip());
  };
  driver.Step(120);  // fills the pool and the routine list
  const int lapsBefore = laps;
  const int firedBefore = fired;

  std::size_t allocations = 0;
  {
    // The count is read inside this scope, so nothing the checks below allocate can enter it.
    testsupport::AllocationCounter counter;
    driver.Step(600);
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  // Without progress here, zero allocations might only mean that the routine was stuck.
  EXPECT_GT(laps, lapsBefore);
  // In the steady state one delayed call falls due for each one started, so 600 frames fire 600.
  // The instant routine counts from the start: 120 + 600 = 720.
  EXPECT_EQ(fired - firedBefore, 600);
  EXPECT_EQ(instantRuns, 720);
}

// The payload is written before the wait and read after it, so it must live in the coroutine
// frame, which is then larger than N bytes.
template <std::size_t N>
Routine Holding(const bool& release) {
  std::array<char, N> payload{};
  payload[0] = 1;
  co_await WaitUntil{[&release] { return release; }};
  payload[N - 1] = payload[0];
}

// Oversize frames are counted in a separate field and are not part of this sum.
std::size_t LiveInClasses(const RoutineFramePool::Stats& stats) {
  std::size_t total = 0;
  for (std::size_t n : stats.liveBlocks) {
    total += n;
  }
  return total;
}

TEST_F(RoutineTest, RoutineFramesGoBackToTheirSizeClassAndAreReused) {
  const RoutineFramePool::Stats before = RoutineFramePool::GetStats();
  std::size_t heapBeforeSecondRound = 0;
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      heapBeforeSecondRound = RoutineFramePool::GetStats().heapAllocations;
    }
    // The routines hold a reference to this flag, so they must finish in the Step below before the
    // round ends.
    bool release = false;
    probe.StartRoutine(Holding<16>(release));
    probe.StartRoutine(Holding<700>(release));
    probe.StartRoutine(Holding<3000>(release));
    // Larger than the biggest class of 4096 bytes, so this frame is counted as oversize; the other
    // three fit a class.
    probe.StartRoutine(Holding<9000>(release));
    const RoutineFramePool::Stats during = RoutineFramePool::GetStats();
    EXPECT_EQ(LiveInClasses(during), LiveInClasses(before) + 3);
    EXPECT_EQ(during.liveOversize, before.liveOversize + 1);
    int classesInUse = 0;
    // Counts classes rather than blocks: three means that the three frames landed in three
    // different classes.
    for (std::size_t c = 0; c < RoutineFramePool::kClassCount; ++c) {
      classesInUse += during.liveBlocks[c] > before.liveBlocks[c] ? 1 : 0;
    }
    EXPECT_EQ(classesInUse, 3);

    release = true;
    driver.Step(1);
    const RoutineFramePool::Stats after = RoutineFramePool::GetStats();
    EXPECT_EQ(after.liveBlocks, before.liveBlocks) << "a frame went back to the wrong size class";
    EXPECT_EQ(after.liveOversize, before.liveOversize);
  }
  // The second round found all its blocks cached, except the oversize frame.
  EXPECT_EQ(RoutineFramePool::GetStats().heapAllocations - heapBeforeSecondRound, 1u);
}

TEST(RoutineFramePool, SizeClassesAreThePowersOfTwoFrom64To4096) {
  struct Case {
    std::size_t bytes;
    std::size_t sizeClass;
  };
  // Sizes round up to the next class: 64 still fits class 0, 65 needs the 128-byte class 1. Past
  // 4096 the result is kClassCount, one beyond the last valid index.
  for (const Case c : {Case{1, 0}, Case{64, 0}, Case{65, 1}, Case{128, 1}, Case{129, 2}, Case{2048, 5},
                       Case{2049, 6}, Case{4096, 6}, Case{4097, RoutineFramePool::kClassCount}}) {
    EXPECT_EQ(RoutineFramePool::ClassOf(c.bytes), c.sizeClass) << c.bytes << " bytes";
  }
}

// Play may run more routines of a size at once than any moment before it (a
// crowded turn): after a level's set-up reserved the headroom, twice the most
// frames ever alive at once come from the cache, and one more still gets a
// heap block rather than failing.
TEST_F(RoutineTest, AfterTheHeadroomIsReservedTwiceThePeakComesFromTheCache) {
  bool release = false;
  const RoutineFramePool::Stats empty = RoutineFramePool::GetStats();
  std::vector<Routine> held;
  // Creating a routine already takes its frame from the pool, so it can be held here without being
  // started.
  held.push_back(Holding<1500>(release));
  // The real frame size is the compiler's choice, so the class is found by seeing which live count
  // rose. The starting value means none was found.
  std::size_t sizeClass = RoutineFramePool::kClassCount;
  for (std::size_t c = 0; c < RoutineFramePool::kClassCount; ++c) {
    if (RoutineFramePool::GetStats().liveBlocks[c] > empty.liveBlocks[c]) {
      sizeClass = c;
    }
  }
  ASSERT_LT(sizeClass, RoutineFramePool::kClassCount);
  for (int i = 0; i < 4; ++i) {
    held.push_back(Holding<1500>(release));
  }
  // Returns the five frames; the recorded peak stays.
  held.clear();

  RoutineFramePool::ReserveHeadroom();
  const RoutineFramePool::Stats reserved = RoutineFramePool::GetStats();
  const std::size_t peak = reserved.peakLiveBlocks[sizeClass];
  // At least five, because earlier tests in the same process may have raised the peak further.
  ASSERT_GE(peak, 5u);
  // With a peak of 5 and none alive, this is 10 frames.
  const std::size_t room = 2 * peak - reserved.liveBlocks[sizeClass];
  // Reserved before counting starts, so the vector's own growth is not mistaken for a frame
  // allocation.
  held.reserve(room + 1);
  std::size_t allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (std::size_t i = 0; i < room; ++i) {
      held.push_back(Holding<1500>(release));
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(RoutineFramePool::GetStats().heapAllocations, reserved.heapAllocations);
  held.push_back(Holding<1500>(release));
  EXPECT_EQ(RoutineFramePool::GetStats().heapAllocations, reserved.heapAllocations + 1);
  held.clear();
}

}  // namespace
}  // namespace railguard_routine_test
