// The grid must find exactly the pairs a brute-force check finds, each once,
// whatever the sizes (tiny, spanning many cells, too large for the grid),
// positions (negative, far away) and filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BroadPhaseGrid.h"

namespace engine {
namespace {

using Proxy = BroadPhaseGrid::Proxy;
using PairList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The reference rule for a pair: at least one side is a trigger, each side's mask accepts the
// other's category, and the bounds overlap. Both mask tests must pass, so a refusal by one side is
// enough to drop the pair.
bool Meet(const Proxy& a, const Proxy& b) {
  return (a.isTrigger || b.isTrigger) && (a.category & b.mask) && (b.category & a.mask) && a.bounds.Overlaps(b.bounds);
}

// Checks each pair once with i < j. The loops emit pairs in ascending order, so the list needs no
// sort before it is compared with FromGrid's sorted one.
PairList BruteForce(const std::vector<Proxy>& proxies) {
  PairList pairs;
  for (std::uint32_t i = 0; i < proxies.size(); ++i) {
    for (std::uint32_t j = i + 1; j < proxies.size(); ++j) {
      if (Meet(proxies[i], proxies[j])) {
        pairs.emplace_back(i, j);
      }
    }
  }
  return pairs;
}

// Sorts the grid's output because its order is not part of the check, but leaves duplicates in: a
// pair reported twice makes the list longer than the brute-force one and fails the comparison.
PairList FromGrid(BroadPhaseGrid& grid, const std::vector<Proxy>& proxies) {
  std::vector<BroadPhaseGrid::Pair> found;
  grid.FindPairs(proxies, found);
  PairList pairs;
  for (const auto& p : found) {
    EXPECT_LT(p.first, p.second);
    pairs.emplace_back(p.first, p.second);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Consecutive calls continue the same random sequence, so each round gets a new scene. Half
// extents can start at 0, which brings in boxes with almost no area.
std::vector<Proxy> RandomScene(Random& random, int count) {
  std::vector<Proxy> proxies;
  for (int i = 0; i < count; ++i) {
    Proxy p;
    const Vector2 c{random.Range(-40.0f, 40.0f), random.Range(-20.0f, 20.0f)};
    const float roll = random.Value();
    // Mostly small (bullets, enemies), some spanning several cells, a few huge.
    const Vector2 half = roll < 0.8f   ? Vector2{random.Range(0.0f, 0.6f), random.Range(0.0f, 0.6f)}
                         : roll < 0.97f ? Vector2{random.Range(0.5f, 4.0f), random.Range(0.5f, 4.0f)}
                                        : Vector2{random.Range(20.0f, 50.0f), random.Range(0.2f, 30.0f)};
    p.bounds = {c - half, c + half};
    p.category = 1u << random.Range(0, 3);
    // About three in ten proxies refuse a single category: with a draw of 1 the mask is ~2u, which
    // rejects category 2 and takes the rest.
    p.mask = random.Value() < 0.7f ? 0xFFFFFFFFu : ~(1u << random.Range(0, 3));
    p.isTrigger = random.Value() < 0.8f;
    proxies.push_back(p);
  }
  return proxies;
}

TEST(BroadPhaseGridTest, FindsExactlyTheBruteForcePairsAcrossCellSizes) {
  for (const float cellSize : {0.25f, 1.0f, 2.0f, 7.5f}) {
    // Seeded again for each cell size, so all four sizes face the same five scenes and a failure
    // at one size points to the cell size, not to the data.
    Random random(42);
    BroadPhaseGrid grid(cellSize);
    for (int round = 0; round < 5; ++round) {
      const std::vector<Proxy> proxies = RandomScene(random, 400);
      const PairList expected = BruteForce(proxies);
      const PairList found = FromGrid(grid, proxies);
      // Without this, two empty lists would compare equal and the round would prove nothing.
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(found, expected) << "cell size " << cellSize << ", round " << round;
      EXPECT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end()) << "a pair reported twice";
    }
  }
}

// The small cases below run through both ways of pairing: the grid itself
// (direct limit 0) and the direct pairing of small populations.
class BothPairings : public testing::TestWithParam<std::size_t> {};

INSTANTIATE_TEST_SUITE_P(GridAndDirect, BothPairings, testing::Values(std::size_t{0}, BroadPhaseGrid::kDefaultDirectLimit));

TEST_P(BothPairings, OversizeProxiesMeetEachOtherAndEveryoneElse) {
  BroadPhaseGrid grid(1.0f);
  grid.SetDirectLimit(GetParam());
  std::vector<Proxy> proxies(4);
  proxies[0].bounds = {{-100.0f, -1.0f}, {100.0f, 1.0f}};  // a long boundary
  proxies[1].bounds = {{-1.0f, -100.0f}, {1.0f, 100.0f}};  // a tall gate across it
  proxies[2].bounds = {{50.0f, 0.5f}, {50.2f, 0.7f}};      // a bullet on the boundary
  proxies[3].bounds = {{50.0f, 5.0f}, {50.2f, 5.2f}};      // one clear of it
  for (Proxy& p : proxies) {
    p.isTrigger = true;
  }
  EXPECT_EQ(FromGrid(grid, proxies), (PairList{{0, 1}, {0, 2}}));
  EXPECT_EQ(grid.OversizeCount(), GetParam() == 0 ? 2u : 0u);
}

TEST_P(BothPairings, NegativeAndFarCoordinatesAndNonFiniteBoxes) {
  BroadPhaseGrid grid(2.0f);
  grid.SetDirectLimit(GetParam());
  std::vector<Proxy> proxies(5);
  proxies[0].bounds = {{-0.1f, -0.1f}, {0.1f, 0.1f}};  // straddles the four cells at the origin
  proxies[1].bounds = {{-0.2f, -0.2f}, {-0.05f, -0.05f}};
  proxies[2].bounds = {{1e12f, 1e12f}, {1e12f + 1e6f, 1e12f + 1e6f}};  // beyond the cell limit
  proxies[3].bounds = {{1e12f, 1e12f}, {1e12f + 1e6f, 1e12f + 1e6f}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  proxies[4].bounds = {{nan, 0.0f}, {nan, 1.0f}};
  for (Proxy& p : proxies) {
    p.isTrigger = true;
  }
  EXPECT_EQ(FromGrid(grid, proxies), (PairList{{0, 1}, {2, 3}}));
}

TEST_P(BothPairings, TwoSolidProxiesAndMaskedPairsAreNotReported) {
  BroadPhaseGrid grid;
  grid.SetDirectLimit(GetParam());
  std::vector<Proxy> proxies(3);
  for (Proxy& p : proxies) {
    p.bounds = {{0.0f, 0.0f}, {1.0f, 1.0f}};
  }
  proxies[2].isTrigger = true;
  proxies[2].category = 2;
  proxies[1].mask = ~2u;
  // 0-1: both solid; 1-2: 1 does not take category 2; 0-2: reported.
  EXPECT_EQ(FromGrid(grid, proxies), (PairList{{0, 2}}));
}

// A swarm in a few cells (enemies crowding the train, a volley leaving the
// muzzle) fills buckets far past the usual handful; such a bucket is paired
// kind by kind, and must still give exactly the brute-force pairs.
TEST(BroadPhaseGridTest, CrowdedCellsGiveTheBruteForcePairs) {
  Random random(3);
  BroadPhaseGrid grid(2.0f);
  for (int round = 0; round < 10; ++round) {
    std::vector<Proxy> proxies;
    for (int i = 0; i < 150; ++i) {
      Proxy p;
      const Vector2 c{random.Range(-1.5f, 1.5f), random.Range(-1.5f, 1.5f)};
      const Vector2 half{random.Range(0.05f, 0.5f), random.Range(0.05f, 0.5f)};
      p.bounds = {c - half, c + half};
      const int kind = random.Range(0, 4);  // enemies, bullets, explosions, the train
      p.category = 1u << kind;
      p.mask = kind == 0 ? ~1u : (kind == 1 ? ~2u : 0xFFFFFFFFu);  // no enemy-enemy, no bullet-bullet
      p.isTrigger = kind != 3 || random.Value() < 0.5f;
      proxies.push_back(p);
    }
    const PairList expected = BruteForce(proxies);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FromGrid(grid, proxies), expected) << "round " << round;
  }
}

// Small populations are paired directly; the physics' contacts must not
// depend on which way a step took, so the direct pairing has to report what
// the grid reports, odd boxes included: inverted ones (covering no cell),
// infinite and NaN ones, and ones too large for the grid.
TEST(BroadPhaseGridTest, DirectPairingReportsWhatTheGridReports) {
  Random random(7);
  BroadPhaseGrid viaGrid(2.0f);
  viaGrid.SetDirectLimit(0);
  BroadPhaseGrid direct(2.0f);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int round = 0; round < 60; ++round) {
    const int count = 2 + round % 47;
    std::vector<Proxy> proxies = RandomScene(random, count);
    for (Proxy& p : proxies) {
      const float roll = random.Value();
      if (roll < 0.05f) {
        std::swap(p.bounds.min, p.bounds.max);  // inverted in both axes
      } else if (roll < 0.08f) {
        std::swap(p.bounds.min.x, p.bounds.max.x);
      } else if (roll < 0.1f) {
        p.bounds.max.x = inf;
      } else if (roll < 0.12f) {
        p.bounds.min.y = nan;
      } else if (roll < 0.14f) {
        // Inverted and large: the grid holds it apart as too large.
        p.bounds = {{30.0f, 30.0f}, {-30.0f, -30.0f}};
      }
    }
    ASSERT_LE(proxies.size(), direct.DirectLimit());
    EXPECT_EQ(FromGrid(direct, proxies), FromGrid(viaGrid, proxies)) << "round " << round;
  }
}

}  // namespace
}  // namespace engine
