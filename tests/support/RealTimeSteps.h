// Frames until a condition holds, with a real-time limit: for tests whose
// answer comes from another thread (a remote configuration served over HTTP
// or read from a file by the client's worker), where scene time says nothing
// about when it arrives.
#pragma once

#include <chrono>
#include <thread>

#include "engine/core/HeadlessDriver.h"

namespace testsupport {

template <typename Condition>
bool StepUntilRealTime(engine::HeadlessDriver& driver, Condition&& condition,
                       std::chrono::seconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
