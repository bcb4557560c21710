/*
 * Draws from generators with fixed seeds and checks the sequence and the bounds of each kind of
 * range. Integer ranges leave out the upper end, while float ranges may return either end and
 * accept them in reverse order. The sampled checks use fixed seeds, so they do not vary from run
 * to run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(a.NextU64(), b.NextU64());
  }
  Random c(43);
  EXPECT_NE(Random(42).NextU64(), c.NextU64());
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndReachesEveryValue) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST(RandomTest, EmptyIntRangeGivesTheLowerEnd) {
  Random r(7);
  EXPECT_EQ(r.Range(3, 3), 3);
  // An upper end below the lower one counts as empty too, so the first argument comes back.
  EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random r(9);
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(-4.2f, -2.7f);
    ASSERT_GE(v, -4.2f);
    ASSERT_LE(v, -2.7f);
  }
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
  // Reversed ends still land between them.
  const float v = r.Range(3.0f, 1.0f);
  EXPECT_GE(v, 1.0f);
  EXPECT_LE(v, 3.0f);
}

TEST(RandomTest, InsideUnitCircleStaysInsideAndFillsIt) {
  Random r(11);
  int quadrants[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4000; ++i) {
    const Vector2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrMagnitude(), 1.0f);
    // Adds 1 for x >= 0 and 2 for y >= 0, so (0.3, -0.2) counts in slot 1.
    quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)]++;
  }
  for (int q : quadrants) {
    EXPECT_GT(q, 800);  // about a quarter each
  }
}

}  // namespace
}  // namespace engine
