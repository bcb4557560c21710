// The reward bar after a win: it fills to the share of the level just won,
// a full bar's reward is claimed (free, or for a watched video), unlocked
// and equipped at once, and a reward already owned is never granted again.
#include "game/ui/TrainGunProcess.h"

#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/LevelEndRig.h"
#include "game/ui/WinPopup.h"

namespace game {
namespace {

using testsupport::LevelEndRig;

RewardProcess GunStep(int claim, int span, bool isFree) {
  RewardProcess s;
  s.levelClaim = claim;
  s.numberOfLevelsToReceive = span;
  s.rewardType = RewardProcessType::Gun;
  s.gunType = GunType::Cannon;
  s.isFree = isFree;
  return s;
}

TEST(TrainGunProcess, APartFilledBarOffersOnlyContinueThenTheWinPopup) {
  LevelEndRig rig;
  TrainGunProcess& bar = *rig.refs.trainGunProcess;
  rig.refs.uiManager->ShowTrainGunProcess(GunStep(3, 3, true), 1);
  ASSERT_TRUE(rig.StepUntil([&] { return bar.continueNormalButton->Object().ActiveSelf(); }, 5.0));
  EXPECT_NEAR(bar.processFill->FillAmount(), 1.0f / 3.0f, 1e-4f);
  EXPECT_EQ(bar.currentProcessText->Text(), "33%");
  EXPECT_FALSE(bar.IsFull());
  EXPECT_FALSE(bar.claimButton->Click());
  EXPECT_TRUE(bar.continueNormalButton->Click());
  EXPECT_FALSE(bar.IsShowing());
  EXPECT_EQ(rig.refs.uiManager->winPopupShown, 1);
  EXPECT_TRUE(bar.rewardsGranted.empty());
}

TEST(TrainGunProcess, AFullBarsGunIsClaimedOnceEquippedAndNeverGrantedAgain) {
  LevelEndRig rig;
  TrainGunProcess& bar = *rig.refs.trainGunProcess;
  const RewardProcess step = GunStep(2, 2, true);
  rig.refs.uiManager->ShowTrainGunProcess(step, 2);
  ASSERT_TRUE(rig.StepUntil([&] { return bar.claimButton->Object().ActiveSelf(); }, 5.0));
  EXPECT_TRUE(bar.IsFull());
  // A free step cannot be skipped.
  rig.Step(3.0);
  EXPECT_FALSE(bar.continueClaimButton->Object().ActiveSelf());
  EXPECT_TRUE(bar.claimButton->Click());
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::UnlockGunId(GunType::Cannon), 0), 1);
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::CurrentGun, 0), static_cast<int>(GunType::Cannon));
  EXPECT_EQ(rig.refs.gameManager->currentGunIndex, static_cast<int>(GunType::Cannon));
  ASSERT_TRUE(rig.StepUntil([&] { return rig.refs.uiManager->winPopupShown == 1; }, 3.0));
  EXPECT_EQ(bar.rewardsGranted, (std::vector<std::string>{"Gun Cannon"}));

  // The same step again (the last level replayed): filled and shown, not granted.
  rig.refs.uiManager->ShowTrainGunProcess(step, 2);
  ASSERT_TRUE(rig.StepUntil([&] { return bar.continueNormalButton->Object().ActiveSelf(); }, 6.0));
  EXPECT_TRUE(bar.IsOwned());
  EXPECT_FALSE(bar.claimButton->Object().ActiveSelf());
  bar.OnClaim();
  EXPECT_EQ(bar.rewardsGranted.size(), 1u);
}

TEST(TrainGunProcess, APaidStepNeedsAWatchedVideoAndCanBeSkippedAfterItsDelay) {
  LevelEndRig rig(engine::LocalAdFill::Refuse);
  TrainGunProcess& bar = *rig.refs.trainGunProcess;
  rig.refs.uiManager->ShowTrainGunProcess(GunStep(2, 2, false), 2);
  ASSERT_TRUE(rig.StepUntil([&] { return bar.continueClaimButton->Object().ActiveSelf(); }, 6.0));
  EXPECT_TRUE(bar.videoIcon->ActiveSelf());
  EXPECT_TRUE(bar.claimButton->Click());
  rig.Step(4.0);  // no video: nothing granted, the claim button stays
  EXPECT_EQ(rig.store.GetInt(SavedKeyName::UnlockGunId(GunType::Cannon), 0), 0);
  EXPECT_TRUE(bar.claimButton->Object().ActiveSelf());
  EXPECT_TRUE(bar.continueClaimButton->Click());
  EXPECT_EQ(rig.refs.uiManager->winPopupShown, 1);
  EXPECT_TRUE(bar.rewardsGranted.empty());
}

}  // namespace
}  // namespace game
