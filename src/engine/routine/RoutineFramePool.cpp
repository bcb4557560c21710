// Size-class free lists for routine frames (see RoutineFramePool.h).
//
// A cached block holds the pointer to the next one in its first bytes. Under
// AddressSanitizer a cached block is poisoned whole (the pool unpoisons it to
// follow the link), so a routine that touches a frame after it was given back
// is caught as if the frame had been freed for real.
#include "engine/routine/RoutineFramePool.h"

#include <bit>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RAILGUARD_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define RAILGUARD_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define RAILGUARD_POISON(address, size) ((void)(address), (void)(size))
#define RAILGUARD_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {

namespace {

struct FreeBlock {
  FreeBlock* next;
};

// Plain data with constant initialisation and no destructor, so a frame
// released during static destruction (a routine owned by a static object)
// still finds the pool in a usable state.
struct PoolState {
  std::array<FreeBlock*, RoutineFramePool::kClassCount> freeLists{};
  std::array<std::size_t, RoutineFramePool::kClassCount> cached{};  // per class, the length of its free list
  RoutineFramePool::Stats stats{};
  bool closed = false;  // after exit began: no more caching
};

constinit PoolState g_pool;

// Gives the cached blocks back when the program ends, so leak checkers see a clean heap.
struct PoolCloser {
  ~PoolCloser() {
    RoutineFramePool::Trim();
    g_pool.closed = true;
  }
};
PoolCloser g_closer;

constexpr std::size_t BlockSize(std::size_t sizeClass) { return RoutineFramePool::kSmallestBlock << sizeClass; }

static_assert(BlockSize(RoutineFramePool::kClassCount - 1) == RoutineFramePool::kLargestBlock);
static_assert(RoutineFramePool::kSmallestBlock >= sizeof(FreeBlock));

void Push(std::size_t sizeClass, void* block) {
  auto* node = static_cast<FreeBlock*>(block);
  node->next = g_pool.freeLists[sizeClass];
  g_pool.freeLists[sizeClass] = node;
  ++g_pool.cached[sizeClass];
  ++g_pool.stats.cachedBlocks;
  RAILGUARD_POISON(node, BlockSize(sizeClass));
}

}  // namespace

std::size_t RoutineFramePool::ClassOf(std::size_t bytes) noexcept {
  if (bytes <= kSmallestBlock) {
    return 0;
  }
  if (bytes > kLargestBlock) {
    return kClassCount;
  }
  // 65..128 -> 1, 129..256 -> 2, ...
  return static_cast<std::size_t>(std::bit_width(bytes - 1)) -
         static_cast<std::size_t>(std::bit_width(kSmallestBlock - 1));
}

void* RoutineFramePool::Allocate(std::size_t bytes) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kClassCount) {
    void* block = ::operator new(bytes);
    ++g_pool.stats.heapAllocations;
    ++g_pool.stats.liveOversize;
    return block;
  }
  FreeBlock* head = g_pool.freeLists[sizeClass];
  void* block = nullptr;
  if (head != nullptr) {
    RAILGUARD_UNPOISON(head, BlockSize(sizeClass));
    g_pool.freeLists[sizeClass] = head->next;
    --g_pool.cached[sizeClass];
    --g_pool.stats.cachedBlocks;
    block = head;
  } else {
    block = ::operator new(BlockSize(sizeClass));
    ++g_pool.stats.heapAllocations;
  }
  const std::size_t live = ++g_pool.stats.liveBlocks[sizeClass];
  std::size_t& peak = g_pool.stats.peakLiveBlocks[sizeClass];
  peak = live > peak ? live : peak;
  return block;
}

void RoutineFramePool::Release(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) {
    return;
  }
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kClassCount) {
    --g_pool.stats.liveOversize;
    ::operator delete(block);
    return;
  }
  --g_pool.stats.liveBlocks[sizeClass];
  if (g_pool.closed) {
    ::operator delete(block);
    return;
  }
  Push(sizeClass, block);
}

void RoutineFramePool::Reserve(std::size_t bytes, std::size_t count) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kClassCount || g_pool.closed) {
    return;  // oversize frames are never cached
  }
  while (g_pool.stats.liveBlocks[sizeClass] + g_pool.cached[sizeClass] < count) {
    Push(sizeClass, ::operator new(BlockSize(sizeClass)));
    ++g_pool.stats.heapAllocations;
  }
}

void RoutineFramePool::ReserveMore(std::size_t bytes, std::size_t count) {
  const std::size_t sizeClass = ClassOf(bytes);
  if (sizeClass == kClassCount) {
    return;
  }
  Reserve(bytes, g_pool.stats.liveBlocks[sizeClass] + g_pool.cached[sizeClass] + count);
}

void RoutineFramePool::ReserveHeadroom() {
  for (std::size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
    Reserve(BlockSize(sizeClass), 2 * g_pool.stats.peakLiveBlocks[sizeClass]);
  }
}

RoutineFramePool::Stats RoutineFramePool::GetStats() noexcept { return g_pool.stats; }

void RoutineFramePool::Trim() noexcept {
  for (std::size_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass) {
    FreeBlock* node = g_pool.freeLists[sizeClass];
    while (node != nullptr) {
      RAILGUARD_UNPOISON(node, BlockSize(sizeClass));
      FreeBlock* next = node->next;
      ::operator delete(node);
      node = next;
    }
    g_pool.freeLists[sizeClass] = nullptr;
    g_pool.cached[sizeClass] = 0;
  }
  g_pool.stats.cachedBlocks = 0;
}

}  // namespace engine
