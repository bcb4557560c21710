/*
 * Replaces the program's global operator new and delete, counting a thread's allocations while it
 * has a live AllocationCounter. The new forms go through two helpers that raise a thread-local
 * total, and the delete forms end in free. Each counter reports the total minus its own starting
 * value, so nested counters can share it.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;
// A depth, not a flag: destroying an inner counter takes it from 2 to 1, and the outer one keeps
// counting.
thread_local int armed = 0;

}  // namespace

// Called for every counted allocation; a breakpoint here in a debugger shows
// who allocates in a frame that should not.
extern "C" __attribute__((noinline)) void RailguardCountedAllocation() { asm volatile(""); }

namespace {

void* Allocate(std::size_t size) {
  if (armed > 0) {
    ++allocations;
    RailguardCountedAllocation();
  }
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (armed > 0) {
    ++allocations;
    RailguardCountedAllocation();
  }
  const auto a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment for aligned_alloc: size 40 at alignment 32 gives 71 /
  // 32 * 32 = 64.
  const std::size_t rounded = (size + a - 1) / a * a;
  void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would terminate the program, so failure becomes null.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(allocations) { ++armed; }
AllocationCounter::~AllocationCounter() { --armed; }
std::size_t AllocationCounter::Count() const { return allocations - start_; }
// Moves only this counter's base; lowering the shared total would upset an enclosing counter.
void AllocationCounter::Reset() { start_ = allocations; }

}  // namespace testsupport
