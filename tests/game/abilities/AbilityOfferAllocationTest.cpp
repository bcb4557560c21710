// Showing an offer on the reels allocates nothing once the reels' lists have
// been built for the catalogue: each reel's list has only its one swap
// undone and redone, and the reels copy into storage they already hold.
#include <gtest/gtest.h>

#include "game/ui/AbilityPopupFlowRig.h"
#include "support/AllocationCounter.h"

namespace {

TEST(AbilityOffer, ShowingAnOfferAllocatesNothingOnceTheReelsAreBuilt) {
  testsupport::AbilityPopupFlowRig rig;
  ASSERT_TRUE(rig.StartLevel());
  // A few showings first, so every reel's cells and entries have met the whole catalogue.
  for (int i = 0; i < 8; ++i) {
    rig.Abilities().AssignDataToRoll();
    rig.driver.Step();
  }
  testsupport::AllocationCounter counter;
  rig.Abilities().AssignDataToRoll();
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
