// The repair crew through the real level flow of the shipped game: the home
// moment after set-up, the play button, the start-of-level choice and the
// trip away, and an upgrade scene at a station stop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/AbilityGiftEndCheckpoint.h"
#include "game/combat/BaseStaff.h"
#include "game/combat/StaffSceneValues.h"
#include "game/core/Common.h"
#include "game/level/LevelManager.h"
#include "game/level/Station.h"
#include "game/ui/UiManager.h"
#include "support/CrewRun.h"
#include "support/ShippedGame.h"

namespace {

using game::BaseStaff;
using testsupport::CrewRun;

// Follows the station's repair crew through a shipped level by what can be seen of it: whether a
// member is active, which animation it plays and where it stands. AtWork compares a live member
// with the shipped values at the same index, so the station's list and ShippedStaffs must keep the
// same order. ShownCount reaching zero is the sign that the crew has gone, and the two tests about
// leaving wait for it. Each test has its own store and run, so no progress passes between them.
const std::vector<game::StaffSceneValues>& ShippedStaffs() { return testsupport::ShippedGameData().scene.staffs; }

// Position alone would not do, since a member told to stop could stand on the same spot in
// idleAnim. Both x and y must lie within 0.001 of targetFix; z is not compared.
bool AtWork(const BaseStaff& staff, const game::StaffSceneValues& values) {
  const engine::Vector3 p = staff.GetTransform().Position();
  return staff.Object().ActiveInScene() && staff.CurrentAnimation() == values.fixAnim &&
         std::fabs(p.x - values.targetFix.x) < 1e-3f && std::fabs(p.y - values.targetFix.y) < 1e-3f;
}

// Goes by the active flag alone: a member beyond the screen edge who is still active counts as
// shown.
int ShownCount(const std::vector<BaseStaff*>& staffs) {
  int n = 0;
  for (const BaseStaff* staff : staffs) {
    n += staff->Object().ActiveInScene() ? 1 : 0;
  }
  return n;
}

TEST(StaffFlow, SetUpPutsTheCrewAtWorkPlayStopsThemAndTheStartChoiceSendsThemOffTheScreen) {
  engine::MemoryStore store;
  CrewRun run(store, 2, 3, false);
  game::Station& station = *run.refs.station;
  const std::vector<BaseStaff*>& staffs = station.staffs;
  // Checked before the loop because members and values are paired by index; a mismatch ends the
  // test here instead of reading past the end of a list.
  ASSERT_EQ(staffs.size(), ShippedStaffs().size());
  ASSERT_GE(staffs.size(), 4u);
  run.driver.Step();
  for (std::size_t i = 0; i < staffs.size(); ++i) {
    EXPECT_TRUE(AtWork(*staffs[i], ShippedStaffs()[i])) << "member " << i;
  }
  run.Level().StartLevel();  // play
  // No step is taken after StartLevel, so the change to idle has to happen within that call.
  for (const BaseStaff* staff : staffs) {
    EXPECT_EQ(staff->CurrentAnimation(), staff->idleAnim);
  }
  // The choice is made; they walk off the train, are left behind and hide
  // beyond the left edge once the train rolls.
  bool leftBeforeTravel = false;
  ASSERT_TRUE(run.PlayUntil(
      [&] {
        // Looked at once, on the first check that finds the train travelling; the flag keeps later
        // checks from repeating it.
        if (run.Travelling() && !leftBeforeTravel) {
          leftBeforeTravel = true;
          for (const BaseStaff* staff : staffs) {
            EXPECT_TRUE(staff->IsMoveToOutScreen() || !staff->Object().ActiveInScene());
            EXPECT_NE(staff->CurrentAnimation(), staff->fixAnim);
          }
        }
        return ShownCount(staffs) == 0;
      },
      60.0));
  // A crew that hid before any travel would end the wait early and skip the checks inside it; this
  // catches that.
  EXPECT_TRUE(leftBeforeTravel);
  EXPECT_EQ(run.Level().checkpointIndex, 0);  // gone during the first checkpoint's travel
  for (const BaseStaff* staff : staffs) {
    // The left edge is the right border negated, with one unit added: for a border of 10, x must
    // be below -11.
    EXPECT_LT(staff->GetTransform().Position().x, -(game::Common::RightBorderX() + 1.0f));
  }
}

TEST(StaffFlow, AnUpgradeSceneBringsTheCrewInAndSendsThemOffBeforeTheNextCheckpoint) {
  engine::MemoryStore store;
  CrewRun run(store, 2);
  game::LevelManager& level = run.Level();
  game::Station& station = *run.refs.station;
  const std::vector<BaseStaff*>& staffs = station.staffs;
  // Waits for a stop where the popup is open and nobody from the level start is left, so whoever
  // appears next was brought in by ShowStaffsUpgrade.
  ASSERT_TRUE(run.PlayUntil([&] { return ShownCount(staffs) == 0 && run.refs.abilityGift->IsShowing(); }, 300.0));
  // The index must still have this value while the crew walks off, and be one higher by the time
  // the last member has hidden.
  const int checkpoint = level.checkpointIndex;
  // As the gift popup does once a gift is bought.
  station.ShowStaffsUpgrade();
  EXPECT_TRUE(game::UiManager::Instance().IsBarrierShown());
  const float edge = game::Common::RightBorderX() + 1.0f;
  for (const BaseStaff* staff : staffs) {
    EXPECT_TRUE(staff->Object().ActiveInScene());
    // The absolute value lets a member enter from either side. No step has run yet, so each still
    // stands exactly on its entry point.
    EXPECT_FLOAT_EQ(std::fabs(staff->GetTransform().Position().x), edge);
  }
  // Remembered per member, because they need not be at work in the same step and have all stopped
  // working when the wait ends.
  std::vector<bool> worked(staffs.size(), false);
  bool allLeftBeforeNextCheckpoint = false;
  ASSERT_TRUE(run.driver.StepUntil(
      [&] {
        for (std::size_t i = 0; i < staffs.size(); ++i) {
          worked[i] = worked[i] || AtWork(*staffs[i], ShippedStaffs()[i]);
        }
        // If the index moved on before the popup closed, this would never hold and the wait would
        // fail after 30 seconds.
        if (level.checkpointIndex == checkpoint && !run.refs.abilityGift->IsShowing()) {
          // The popup has closed onto the next checkpoint: everyone is off the train.
          allLeftBeforeNextCheckpoint = true;
          for (const BaseStaff* staff : staffs) {
            allLeftBeforeNextCheckpoint = allLeftBeforeNextCheckpoint && staff->IsMoveToOutScreen() &&
                                          staff->CurrentAnimation() != staff->fixAnim;
          }
          return true;
        }
        return false;
      },
      30.0));
  for (std::size_t i = 0; i < staffs.size(); ++i) {
    EXPECT_TRUE(worked[i]) << "member " << i << " never reached his work";
  }
  EXPECT_TRUE(allLeftBeforeNextCheckpoint);
  ASSERT_TRUE(run.PlayUntil([&] { return ShownCount(staffs) == 0; }, 30.0));
  EXPECT_EQ(level.checkpointIndex, checkpoint + 1);
}

// Neither StopImmediateFix nor ContinueFix is followed by a step, so sounds and animations must
// change within the calls themselves. The second played beforehand lets the crew get to work
// first.
TEST(StaffFlow, TheShopOverTheStationStopsEveryWorkSoundAndClosingItResumesWork) {
  engine::MemoryStore store;
  CrewRun run(store, 2, 3, false);
  game::Station& station = *run.refs.station;
  run.driver.StepSeconds(1.0);
  station.StopImmediateFix();
  for (const BaseStaff* staff : station.staffs) {
    EXPECT_TRUE(staff->fixSoundPlayed.empty());
    EXPECT_EQ(staff->CurrentAnimation(), staff->idleAnim);
  }
  station.ContinueFix();
  for (const BaseStaff* staff : station.staffs) {
    EXPECT_EQ(staff->CurrentAnimation(), staff->fixAnim);
  }
}

}  // namespace
