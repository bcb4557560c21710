// The guard's wrapped callbacks: they run while their manager lives, do
// nothing once it is gone, and fit a std::function without the heap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "game/services/ServiceCallbackGuard.h"
#include "support/AllocationCounter.h"

namespace {

struct Manager {
  game::ServiceCallbackGuard guard;
  int closed = 0;
  std::string_view reason;
};

TEST(ServiceCallbackGuard, WrappedCallbacksRunOnlyWhileTheirGuardLives) {
  auto manager = std::make_unique<Manager>();
  Manager* m = manager.get();
  std::function<void()> onClosed = m->guard.Wrap([m] { ++m->closed; });
  std::function<void(std::string_view)> onFailed = m->guard.Wrap([m](std::string_view why) { m->reason = why; });
  onClosed();
  onFailed("no fill");
  EXPECT_EQ(m->closed, 1);
  EXPECT_EQ(m->reason, "no fill");

  auto other = std::make_unique<Manager>();
  std::function<void()> otherClosed = other->guard.Wrap([o = other.get()] { ++o->closed; });
  manager.reset();  // the service still holds the callbacks; they must not reach the gone manager
  onClosed();
  onFailed("late");
  otherClosed();
  EXPECT_EQ(other->closed, 1);  // another manager's guard is untouched
}

TEST(ServiceCallbackGuard, AWrappedCallbackFitsAStdFunctionWithoutTheHeap) {
  Manager manager;
  testsupport::AllocationCounter counter;
  std::function<void()> onClosed = manager.guard.Wrap([m = &manager] { ++m->closed; });
  std::function<void()> copy = onClosed;
  copy();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(manager.closed, 1);
}

}  // namespace
