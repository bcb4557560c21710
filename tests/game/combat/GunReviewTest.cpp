// Review findings on the train gun that the feature tests did not cover.
#include <gtest/gtest.h>

#include "GunTestRig.h"

namespace {

using guntest::GunRig;

// A damage ability written as 0.1 in data adds 10 %: 25 gains round(2.5) = 2
// (halves to even), not 3 as the float 0.1's binary excess would suggest.
TEST(GunReview, ADecimalDamagePercentRoundsItsExactHalfToEven) {
  struct Case {
    int damage;
    float percent;
    int expected;
  };
  const Case cases[] = {{25, 0.1f, 27}, {45, 0.1f, 49}, {10, 0.05f, 10}, {35, 0.1f, 39}, {30, 0.05f, 32}};
  for (const Case& c : cases) {
    GunRig rig;
    rig.entry.damage = c.damage;
    rig.Mount();
    rig.gun->ChangeBaseDamagePercent(c.percent);
    EXPECT_EQ(rig.gun->currentInfo.damage, c.expected) << c.damage << " x " << c.percent;
  }
}

}  // namespace
