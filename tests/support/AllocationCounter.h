// Counts heap allocations made by this thread while a counter is armed, so a
// test can assert that a steady-state frame allocates nothing.
//
// The test binary replaces the global operator new/delete once (in
// AllocationCounter.cpp); they forward to malloc/free, which keeps the
// sanitizers' own interception working. Use:
//   testsupport::AllocationCounter counter;   // starts counting
//   driver.Step(100);
//   EXPECT_EQ(counter.Count(), 0u);
#pragma once

#include <cstddef>

namespace testsupport {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations since construction (or the last Reset) on this thread.
  std::size_t Count() const;
  void Reset();

 private:
  std::size_t start_;
};

}  // namespace testsupport
