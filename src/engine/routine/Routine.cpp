// The out-of-line parts of a routine's promise: where its frame is allocated
// and what happens to an exception that escapes it.
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/routine/RoutineFramePool.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t bytes) { return RoutineFramePool::Allocate(bytes); }

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
  RoutineFramePool::Release(frame, bytes);
}

void Routine::promise_type::unhandled_exception() noexcept {
  // A nested routine hands the exception to its parent, which may catch it
  // around the co_await; only the outermost routine logs it. Either way the
  // routine then runs to its final suspension and its frame is freed.
  if (parent) {
    error = std::current_exception();
    return;
  }
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine: {}", e.what());
  } catch (...) {
    Log::Error("routine: unknown exception");
  }
}

}  // namespace engine
