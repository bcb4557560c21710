// Broad phase of the 2D physics world: a uniform grid kept as a spatial hash,
// rebuilt from scratch every step.
//
// Why a rebuilt grid: the game's population is a few hundred enemies and up
// to a few thousand small, fast bullets that are shown and hidden by pools
// all the time. Incremental structures (trees, sort-and-sweep with insertion
// sort across frames) pay for every insert, remove and large move, and
// bullets cross many cells per second; rebuilding a grid costs one pass over
// the proxies, is trivially deterministic, and needs no bookkeeping when
// colliders come and go.
//
// How a step works (all in vectors that keep their capacity, so a warm grid
// never allocates):
//   1. every proxy's box is cut into the cells it covers; each (cell, proxy)
//      becomes an entry whose bucket is a hash of the cell's coordinates
//   2. a counting sort groups the entries by bucket (linear; the bucket table
//      is at least twice the entry count, so unrelated cells rarely share one)
//   3. within a bucket, entries of the same cell are paired; a pair is kept
//      only in the cell that holds the lower-left corner of the two boxes'
//      intersection, so a pair that shares many cells is reported once (a
//      crowded bucket, a swarm around the train or a volley at the muzzle,
//      is first grouped by kind, so kinds that never meet cost nothing)
//   4. proxies that would cover more than kMaxCellsPerProxy cells (long
//      boundaries, screen-wide gates) stay out of the grid and are tested
//      against every other proxy; there are only a handful of them (testing
//      a level's boundary, some 30 to 50 cells long, against every proxy
//      costs less than cutting it into cells every step)
// With a cell about the size of an enemy the work is linear in the number of
// proxies plus the number of close pairs. Proxies whose box is not finite
// (NaN positions) are left out.
//
// A small population (up to DirectLimit proxies, a quiet moment of the game:
// a train, its gun's few bullets, a handful of enemies) is paired directly,
// every proxy against every later one: for a few dozen that is cheaper than
// cutting boxes into cells and sorting them, and it finds the same pairs.
//
// A pair is reported when the boxes overlap (closed), each proxy's category
// meets the other's mask, and at least one of the two is a trigger (pairs of
// two solid colliders have no use in this engine; see PhysicsWorld).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Geometry2D.h"

namespace engine {

class BroadPhaseGrid {
 public:
  struct Proxy {
    Aabb2D bounds;
    std::uint32_t category = 1;
    std::uint32_t mask = 0xFFFFFFFFu;
    bool isTrigger = false;
  };
  // Indices into the proxy list, first < second.
  struct Pair {
    std::uint32_t first;
    std::uint32_t second;
  };

  static constexpr float kDefaultCellSize = 2.0f;
  static constexpr std::int64_t kMaxCellsPerProxy = 24;
  static constexpr std::size_t kDefaultDirectLimit = 48;

  explicit BroadPhaseGrid(float cellSize = kDefaultCellSize);

  float CellSize() const { return cellSize_; }
  // Non-positive or non-finite sizes are ignored.
  void SetCellSize(float cellSize);
  void Reserve(std::size_t proxies);

  // Replaces pairs with every candidate pair of proxies, each once, in an
  // order fixed by the input alone.
  void FindPairs(const std::vector<Proxy>& proxies, std::vector<Pair>& pairs);

  // Populations of at most this many proxies are paired directly, without the grid.
  std::size_t DirectLimit() const { return directLimit_; }
  void SetDirectLimit(std::size_t proxies) { directLimit_ = proxies; }

  // Proxies left out of the grid in the last FindPairs because they were too
  // large (0 when that step paired directly).
  std::size_t OversizeCount() const { return oversize_.size(); }

 private:
  // One (cell, proxy) pair, carrying a copy of what the pair test reads so
  // that the inner loop walks contiguous memory.
  struct Entry {
    Aabb2D bounds;
    std::uint32_t category;
    std::uint32_t mask;
    std::int32_t cx;
    std::int32_t cy;
    std::uint32_t bucket;
    std::uint32_t proxy;
    bool isTrigger;
  };

  // A bucket holding more entries than this is paired group by group (see PairCrowdedBucket).
  static constexpr std::uint32_t kCrowdedBucket = 8;

  std::int32_t CellOf(float coordinate) const;
  // The cells a box covers (empty when its min lies above its max).
  struct CellSpan {
    std::int32_t x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  };
  // How both paths treat a box: skipped (not finite), held apart (too
  // large), covering no cell, or in the grid over `cells`.
  std::uint8_t Classify(const Aabb2D& bounds, CellSpan& cells) const;
  void ReportIfPair(const Entry& a, const Entry& b, std::vector<Pair>& pairs) const;
  void PairCrowdedBucket(std::uint32_t begin, std::uint32_t end, std::vector<Pair>& pairs);
  void FindPairsDirect(const std::vector<Proxy>& proxies, std::vector<Pair>& pairs);
  template <typename A, typename B>
  static bool Meet(const A& a, const B& b) {
    return (a.isTrigger || b.isTrigger) && (a.category & b.mask) != 0 && (b.category & a.mask) != 0 &&
           a.bounds.Overlaps(b.bounds);
  }

  float cellSize_;
  float inverseCellSize_;
  std::size_t directLimit_ = kDefaultDirectLimit;
  std::vector<Entry> entries_;
  std::vector<Entry> sorted_;
  std::vector<std::uint32_t> bucketStart_;
  std::vector<std::uint32_t> oversize_;
  std::vector<std::uint8_t> proxyFlags_;
};

}  // namespace engine
