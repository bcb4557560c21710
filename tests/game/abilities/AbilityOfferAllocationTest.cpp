// Rolling abilities in play allocates nothing: the offer and the candidate
// lists point into the catalogue, the reels' lists and cells are made when
// the catalogue is gathered, and a stop copies its entry into room the reel
// already holds. Opening the level-up popup (its title, its "remaining" line,
// its gun strip once prepared) allocates nothing either.
#include <gtest/gtest.h>

#include "game/abilities/AbilityRig.h"
#include "game/flow/GameManager.h"
#include "game/ui/AbilityPopupFlowRig.h"
#include "game/ui/ChangeGunController.h"
#include "support/AllocationCounter.h"

namespace {

// Both rule sets, at every roll level, with the takes piling up: building an
// offer (filters, fallbacks, the previous offer kept out) allocates nothing.
TEST(AbilityOffer, BuildingAnOfferAllocatesNothingUnderEitherRules) {
  for (const bool isNewRules : {true, false}) {
    SCOPED_TRACE(isNewRules ? "newer rules" : "older rules");
    testsupport::AbilityRig rig(testsupport::ShippedAbilities(), 11);
    rig.SetLevelNumber(5);  // every bullet kind may come
    game::AbilityRolls& rolls = rig.Abilities().rolls;
    for (int level = 1; level <= 12; ++level) {
      rig.SetRollLevel(level);
      testsupport::AllocationCounter counter;
      rolls.Build(isNewRules, rig.scene.GetRandom());
      const std::size_t allocations = counter.Count();
      EXPECT_EQ(allocations, 0u) << "roll level " << level;
      ASSERT_FALSE(rolls.abilitiesInRoll.empty());
      rig.Abilities().ChooseAbility(rolls.abilitiesInRoll.front()->abilityType);
    }
  }
}

TEST(AbilityOffer, ShowingAnOfferAllocatesNothingOnceTheCatalogueIsGathered) {
  testsupport::AbilityPopupFlowRig rig;
  ASSERT_TRUE(rig.StartLevel());
  // The start's roll has spun to its stop (its spin routines' frames are back in their pool).
  ASSERT_TRUE(rig.StepUntil([&rig] { return rig.ButtonsOn(); }, 10.0));
  testsupport::AllocationCounter counter;
  rig.Abilities().AssignDataToRoll();
  EXPECT_EQ(counter.Count(), 0u);
}

TEST(AbilityOffer, RollsBuiltSpunToTheirStopsAndOpenedAgainAllocateNothing) {
  testsupport::AbilityPopupFlowRig rig;
  // As at the game's launch.
  game::ChangeGunController::ForEachStrip([](game::ChangeGunController& strip) { strip.Prepare(); });
  ASSERT_TRUE(rig.StartLevel());
  const auto buttonsOn = [&rig] { return rig.ButtonsOn(); };
  ASSERT_TRUE(rig.StepUntil(buttonsOn, 10.0));
  // Past the scene's own one-time start-up work (the notification schedule writes its key then).
  rig.driver.StepSeconds(3.0);
  // Rolls at several roll levels, each with the takes of the rolls before it in the registry.
  for (int roll = 0; roll < 6; ++roll) {
    SCOPED_TRACE(roll);
    game::GameManager::Instance().currentTrainLevel = 2 + roll;
    testsupport::AllocationCounter counter;
    rig.Popup().Show(false, 2);
    const bool spinning = !rig.ButtonsOn();
    const int framesBefore = rig.scene.GetTime().FrameCount();
    const bool stopped = rig.StepUntil(buttonsOn, 10.0);
    const std::size_t allocations = counter.Count();
    ASSERT_TRUE(spinning);
    ASSERT_TRUE(stopped);
    EXPECT_GT(rig.scene.GetTime().FrameCount() - framesBefore, 30) << "the reels spun for a while";
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(rig.Abilities().rolls.abilitiesInRoll.size(), 3u);
    rig.Abilities().ChooseAbility(rig.Reel(roll % 3).currentAbility.abilityType);
  }
}

}  // namespace
