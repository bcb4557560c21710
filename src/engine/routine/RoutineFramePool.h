// Where the coroutine frames of routines live.
//
// The game starts routines all the time (a muzzle flash, a delayed despawn,
// a wave timer), so a frame must not cost a trip to the heap each time. The
// promise's operator new/delete send every frame here: sizes are rounded up
// to a power of two between 64 and 4096 bytes, and each of those size classes
// keeps a free list of blocks that earlier frames gave back. A block comes
// from the heap only when its class has none cached, so after the first few
// seconds of play, starting and finishing routines allocates nothing. Frames
// bigger than the largest class (a routine holding a big array by value) go
// straight to the heap.
//
// A cache filled only by misses still goes to the heap the first time play
// runs more routines of a size at once than ever before (a crowded turn, a
// tunnel in the same moment as a boss). So the pool keeps, per class, the
// most frames it has had alive at once, and a level's set-up calls
// ReserveHeadroom, which tops each class up to twice that mark: a level may
// run twice as many routines of a size as any moment before it without a
// heap block, and the cache grows by doubling, like a vector, between levels.
//
// The pool is process-wide rather than per scheduler: a frame is allocated
// when the routine function is called, before the routine is handed to any
// scheduler, and a process-wide pool also lets the next scene reuse the
// frames the last one gave back. Routines belong to the main thread, so the
// pool has no locks; never create or destroy a routine on another thread.
// Cached blocks are handed back to the heap by Trim() and at exit.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class RoutineFramePool {
 public:
  static constexpr std::size_t kSmallestBlock = 64;
  static constexpr std::size_t kLargestBlock = 4096;
  static constexpr std::size_t kClassCount = 7;  // 64, 128, ..., 4096

  struct Stats {
    // Blocks taken from the heap since the start of the process (misses and oversize frames).
    std::size_t heapAllocations = 0;
    // Frames alive right now, per size class and above the largest class.
    std::array<std::size_t, kClassCount> liveBlocks{};
    std::size_t liveOversize = 0;
    // The most frames alive at once so far, per size class.
    std::array<std::size_t, kClassCount> peakLiveBlocks{};
    // Blocks waiting in the free lists.
    std::size_t cachedBlocks = 0;
  };

  static void* Allocate(std::size_t bytes);
  // bytes must be the size given to Allocate for this block.
  static void Release(void* block, std::size_t bytes) noexcept;

  // Caches blocks until the size class of `bytes` holds `count` (alive and
  // cached): that many of its frames can then be alive at once with no heap block.
  static void Reserve(std::size_t bytes, std::size_t count);
  // Caches `count` blocks of the size class of `bytes` more than it holds now
  // (for that many more frames alive at once: copies a pool just made).
  static void ReserveMore(std::size_t bytes, std::size_t count);
  // For every size class in use, Reserve(twice its most frames alive at once).
  static void ReserveHeadroom();

  static Stats GetStats() noexcept;
  // Hands every cached block back to the heap.
  static void Trim() noexcept;

  // The size class of a frame of this many bytes; kClassCount for oversize frames.
  static std::size_t ClassOf(std::size_t bytes) noexcept;
};

}  // namespace engine
