#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::uint8_t kInGrid = 0;
constexpr std::uint8_t kOversize = 1;
constexpr std::uint8_t kSkipped = 2;
// A finite box that covers no cell (its min above its max): in no bucket.
constexpr std::uint8_t kEmpty = 3;

// Far beyond any level, yet small enough that cell arithmetic never overflows.
constexpr float kCellLimit = 1.0e9f;

// Unsigned arithmetic makes negative cells and overflow wrap in a defined way. Different cells can
// share a hash, so FindPairs compares the cell coordinates as well.
std::uint32_t HashCell(std::int32_t cx, std::int32_t cy) {
  return (static_cast<std::uint32_t>(cx) * 73856093u) ^ (static_cast<std::uint32_t>(cy) * 19349663u);
}

bool IsFinite(const Aabb2D& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

}  // namespace

// The defaults are set first because SetCellSize ignores a size that is zero, negative or not
// finite.
BroadPhaseGrid::BroadPhaseGrid(float cellSize) : cellSize_(kDefaultCellSize), inverseCellSize_(1.0f / kDefaultCellSize) {
  SetCellSize(cellSize);
}

void BroadPhaseGrid::SetCellSize(float cellSize) {
  if (cellSize > 0.0f && std::isfinite(cellSize)) {
    cellSize_ = cellSize;
    inverseCellSize_ = 1.0f / cellSize;
  }
}

// Reckons with about four cells per proxy; this is a starting size, not a limit.
void BroadPhaseGrid::Reserve(std::size_t proxies) {
  entries_.reserve(proxies * 4);
  sorted_.reserve(proxies * 4);
  bucketStart_.reserve(proxies * 8 + 1);
  proxyFlags_.reserve(proxies);
  oversize_.reserve(16);
}

std::int32_t BroadPhaseGrid::CellOf(float coordinate) const {
  // Clamped first, then floored by truncation (the same integer as floor
  // then clamp: the limit is a whole number), which is cheaper than a call
  // to floor on the plain x86-64 target.
  float c = coordinate * inverseCellSize_;
  c = c < -kCellLimit ? -kCellLimit : (c > kCellLimit ? kCellLimit : c);
  const auto truncated = static_cast<std::int32_t>(c);
  return static_cast<float>(truncated) > c ? truncated - 1 : truncated;
}

void BroadPhaseGrid::ReportIfPair(const Entry& ei, const Entry& ej, std::vector<Pair>& pairs) const {
  if (ej.cx != ei.cx || ej.cy != ei.cy || !Meet(ei, ej)) {
    return;
  }
  // Report only in the cell of the intersection's lower-left corner.
  const float cornerX = ei.bounds.min.x > ej.bounds.min.x ? ei.bounds.min.x : ej.bounds.min.x;
  const float cornerY = ei.bounds.min.y > ej.bounds.min.y ? ei.bounds.min.y : ej.bounds.min.y;
  if (CellOf(cornerX) != ei.cx || CellOf(cornerY) != ei.cy) {
    return;
  }
  pairs.push_back(ei.proxy < ej.proxy ? Pair{ei.proxy, ej.proxy} : Pair{ej.proxy, ei.proxy});
}

void BroadPhaseGrid::PairCrowdedBucket(std::uint32_t begin, std::uint32_t end, std::vector<Pair>& pairs) {
  // Entries of one kind (category, mask, trigger flag) meet entries of
  // another kind either all or none, bounds aside: grouped by kind, a pair
  // of groups that never meet (enemy with enemy, bullet with bullet, two
  // solids) is skipped whole instead of pair by pair. The order within a
  // group is fixed by cell and proxy, so the result depends on the input only.
  const auto sameKind = [](const Entry& a, const Entry& b) {
    return a.category == b.category && a.mask == b.mask && a.isTrigger == b.isTrigger;
  };
  // A bucket of one kind that never meets itself (a volley at the muzzle)
  // holds no pair at all: nothing to sort.
  const Entry& head = sorted_[begin];
  if (!(head.isTrigger && (head.category & head.mask) != 0) &&
      std::all_of(sorted_.begin() + begin + 1, sorted_.begin() + end,
                  [&](const Entry& e) { return sameKind(head, e); })) {
    return;
  }
  const auto first = sorted_.begin() + begin;
  const auto last = sorted_.begin() + end;
  std::sort(first, last, [](const Entry& a, const Entry& b) {
    if (a.category != b.category) return a.category < b.category;
    if (a.mask != b.mask) return a.mask < b.mask;
    if (a.isTrigger != b.isTrigger) return a.isTrigger < b.isTrigger;
    if (a.cy != b.cy) return a.cy < b.cy;
    if (a.cx != b.cx) return a.cx < b.cx;
    return a.proxy < b.proxy;
  });
  for (std::uint32_t groupA = begin; groupA < end;) {
    std::uint32_t endA = groupA + 1;
    while (endA < end && sameKind(sorted_[groupA], sorted_[endA])) {
      ++endA;
    }
    for (std::uint32_t groupB = groupA; groupB < end;) {
      std::uint32_t endB = groupB + 1;
      while (endB < end && sameKind(sorted_[groupB], sorted_[endB])) {
        ++endB;
      }
      const Entry& a = sorted_[groupA];
      const Entry& b = sorted_[groupB];
      if ((a.isTrigger || b.isTrigger) && (a.category & b.mask) != 0 && (b.category & a.mask) != 0) {
        for (std::uint32_t i = groupA; i < endA; ++i) {
          for (std::uint32_t j = groupA == groupB ? i + 1 : groupB; j < endB; ++j) {
            ReportIfPair(sorted_[i], sorted_[j], pairs);
          }
        }
      }
      groupB = endB;
    }
    groupA = endA;
  }
}

std::uint8_t BroadPhaseGrid::Classify(const Aabb2D& b, CellSpan& cells) const {
  if (!IsFinite(b)) {
    return kSkipped;
  }
  cells = {CellOf(b.min.x), CellOf(b.max.x), CellOf(b.min.y), CellOf(b.max.y)};
  const std::int64_t count =
      (static_cast<std::int64_t>(cells.x1) - cells.x0 + 1) * (static_cast<std::int64_t>(cells.y1) - cells.y0 + 1);
  if (count > kMaxCellsPerProxy) {
    return kOversize;
  }
  return cells.x1 < cells.x0 || cells.y1 < cells.y0 ? kEmpty : kInGrid;
}

void BroadPhaseGrid::FindPairsDirect(const std::vector<Proxy>& proxies, std::vector<Pair>& pairs) {
  // The grid's own classification, so that both paths report the same pairs
  // even for odd boxes: a box the grid would skip (not finite) meets nothing,
  // one it would hold apart (too large) meets everyone, and one covering no
  // cell (inverted) is met only by those.
  const auto count = static_cast<std::uint32_t>(proxies.size());
  proxyFlags_.resize(count);
  CellSpan cells;
  for (std::uint32_t i = 0; i < count; ++i) {
    proxyFlags_[i] = Classify(proxies[i].bounds, cells);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t fi = proxyFlags_[i];
    if (fi == kSkipped) {
      continue;
    }
    const Proxy& a = proxies[i];
    for (std::uint32_t j = i + 1; j < count; ++j) {
      const std::uint8_t fj = proxyFlags_[j];
      const bool considered = fi == kOversize ? fj != kSkipped : (fj == kOversize || (fi == kInGrid && fj == kInGrid));
      if (considered && Meet(a, proxies[j])) {
        pairs.push_back({i, j});
      }
    }
  }
}

void BroadPhaseGrid::FindPairs(const std::vector<Proxy>& proxies, std::vector<Pair>& pairs) {
  pairs.clear();
  entries_.clear();
  oversize_.clear();
  if (proxies.size() <= directLimit_) {
    FindPairsDirect(proxies, pairs);
    return;
  }
  proxyFlags_.resize(proxies.size());

  CellSpan cells;
  for (std::uint32_t i = 0; i < proxies.size(); ++i) {
    proxyFlags_[i] = Classify(proxies[i].bounds, cells);
    if (proxyFlags_[i] == kOversize) {
      oversize_.push_back(i);
    }
    if (proxyFlags_[i] != kInGrid) {
      continue;
    }
    const Proxy& p = proxies[i];
    for (std::int32_t cy = cells.y0; cy <= cells.y1; ++cy) {
      for (std::int32_t cx = cells.x0; cx <= cells.x1; ++cx) {
        entries_.push_back({p.bounds, p.category, p.mask, cx, cy, HashCell(cx, cy), i, p.isTrigger});
      }
    }
  }

  // Counting sort of the entries by bucket.
  std::size_t bucketCount = 16;
  while (bucketCount < entries_.size() * 2) {
    bucketCount *= 2;
  }
  const std::uint32_t bucketMask = static_cast<std::uint32_t>(bucketCount - 1);
  bucketStart_.assign(bucketCount + 1, 0);
  for (Entry& e : entries_) {
    e.bucket &= bucketMask;
    ++bucketStart_[e.bucket + 1];
  }
  for (std::size_t b = 0; b < bucketCount; ++b) {
    bucketStart_[b + 1] += bucketStart_[b];
  }
  sorted_.resize(entries_.size());
  for (const Entry& e : entries_) {
    // bucketStart_[bucket] is used as the write cursor and ends at the next bucket's start.
    sorted_[bucketStart_[e.bucket]++] = e;
  }
  // Now sorted_ holds the buckets one after the other in ascending order;
  // they are walked through the entries, not the table, so the empty
  // buckets (most of the table) cost nothing.
  const auto entryCount = static_cast<std::uint32_t>(sorted_.size());
  for (std::uint32_t begin = 0; begin < entryCount;) {
    const std::uint32_t bucket = sorted_[begin].bucket;
    std::uint32_t end = begin + 1;
    while (end < entryCount && sorted_[end].bucket == bucket) {
      ++end;
    }
    if (end - begin > kCrowdedBucket) {
      PairCrowdedBucket(begin, end, pairs);
    } else {
      for (std::uint32_t i = begin; i + 1 < end; ++i) {
        for (std::uint32_t j = i + 1; j < end; ++j) {
          ReportIfPair(sorted_[i], sorted_[j], pairs);
        }
      }
    }
    begin = end;
  }

  for (const std::uint32_t o : oversize_) {
    for (std::uint32_t p = 0; p < proxies.size(); ++p) {
      if (p == o || proxyFlags_[p] == kSkipped || (proxyFlags_[p] == kOversize && p < o)) {
        continue;
      }
      if (Meet(proxies[o], proxies[p])) {
        pairs.push_back(o < p ? Pair{o, p} : Pair{p, o});
      }
    }
  }
}

}  // namespace engine
