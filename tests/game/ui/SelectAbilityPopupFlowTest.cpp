// The ability popup through the real level flow: the start-of-level roll and
// a wave's two level-ups, answered through the reels' choose buttons and the
// claim-all button, with the rewarded video behind claim-all refused (no ad
// network) or held by a stand-in network until the test lets it finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/AbilityController.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/UiManager.h"
#include "AbilityPopupFlowRig.h"

namespace {

using testsupport::AbilityPopupFlowRig;

// An ad network whose rewarded video plays until the test ends it.
class HeldRewardedVideo final : public engine::AdMediation {
 public:
  // The network reports itself available, initialized and holding a rewarded video, so a caller
  // that asks before showing has no reason to refuse.
  bool IsAvailable() const override { return true; }
  void Initialize(std::string_view, std::function<void(bool)>) override {}
  bool IsInitialized() const override { return true; }
  void ValidateIntegration() override {}
  void SetImpressionCallback(std::function<void(const engine::AdImpression&)>) override {}
  void OnApplicationPause(bool) override {}
  // Interstitials and banners never become ready here and their callbacks are dropped, so no test
  // can wait on one of them.
  void LoadInterstitial(engine::AdLoadCallback) override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(std::string_view, engine::AdShowCallbacks) override {}
  bool IsRewardedAvailable() const override { return true; }
  // Counts the request and keeps its callbacks instead of answering, which leaves the video open
  // until Finish. A second show before Finish would replace the first one's callbacks.
  void ShowRewarded(std::string_view, engine::AdShowCallbacks callbacks) override {
    ++shows;
    playing = std::move(callbacks);
  }
  void LoadBanner(engine::BannerPosition, engine::AdLoadCallback) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsBannerVisible() const override { return false; }

  // The viewer closes the video, after watching it to the end or not.
  void Finish(bool watched) {
    // The callbacks are moved into a local first, because one of them may start another show, and
    // that would write to playing while the old callbacks still run.
    engine::AdShowCallbacks callbacks = std::move(playing);
    // The reward comes before the close, and a video left early sends the close alone. The empty
    // checks let a show leave out either callback.
    if (watched && callbacks.onRewarded) {
      callbacks.onRewarded();
    }
    if (callbacks.onClosed) {
      callbacks.onClosed();
    }
  }

  int shows = 0;
  engine::AdShowCallbacks playing;
};

int TakenCount(game::AbilitesSystem& abilities) {
  int levels = 0;
  for (const auto& [type, level] : abilities.registry.abilitiesChoosed) {
    levels += level;
  }
  return levels;
}

// Compares only the start of the id, so a test need not know what follows a prefix such as
// LV_CLAIM_ALL_. An empty log gives false.
bool Logged(std::string_view idPrefix) {
  const auto& logged = game::AnalyticsEvents::Instance().logged;
  return std::any_of(logged.begin(), logged.end(), [&](const auto& e) { return e.id.starts_with(idPrefix); });
}

TEST(SelectAbilityPopupFlow, TheStartRollSettlesEachReelOnItsOfferAndATapTakesThatAbility) {
  AbilityPopupFlowRig rig;
  ASSERT_TRUE(rig.StartLevel());
  game::SelectAbilityPopup& popup = rig.Popup();
  EXPECT_EQ(popup.title->Text(), "Select a starting Ability!");
  EXPECT_FALSE(popup.abilityRemainingText->Object().ActiveSelf());
  EXPECT_FALSE(popup.selectAbilityTextObj->ActiveSelf());
  EXPECT_FALSE(popup.claimAllButton->Object().ActiveSelf());
  EXPECT_TRUE(game::AdsManager::Instance().IsBannerShown());

  ASSERT_TRUE(rig.StepUntil([&] { return rig.ButtonsOn(); }, 10.0));
  const auto& offer = rig.Abilities().rolls.abilitiesInRoll;
  ASSERT_EQ(offer.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const game::AbilityController& reel = rig.Reel(i);
    // The offer sits last on its reel, and that is where the reel came to rest.
    EXPECT_EQ(reel.Data().back()->abilityType, offer[static_cast<std::size_t>(i)]->abilityType);
    EXPECT_EQ(reel.currentAbility.abilityType, offer[static_cast<std::size_t>(i)]->abilityType);
    EXPECT_EQ(reel.nameText->Text(), reel.currentAbility.name);
  }
  EXPECT_TRUE(popup.claimAllButton->Object().ActiveSelf());

  const game::AbilityType taken = rig.Reel(1).currentAbility.abilityType;
  ASSERT_TRUE(popup.Choose(1));
  EXPECT_EQ(rig.Abilities().AbilityLevel(taken), 1);
  // One choice per roll: the buttons went off with the first tap.
  EXPECT_FALSE(popup.Choose(0));
  EXPECT_FALSE(popup.Choose(2));
  EXPECT_EQ(TakenCount(rig.Abilities()), 1);
  ASSERT_TRUE(rig.StepUntil([&] { return !popup.IsShowing(); }, 2.0));
  EXPECT_FALSE(game::AdsManager::Instance().IsBannerShown());
  EXPECT_EQ(TakenCount(rig.Abilities()), 1);
}

TEST(SelectAbilityPopupFlow, TheChooseButtonsDoNothingUntilTheThirdReelHasStopped) {
  AbilityPopupFlowRig rig;
  ASSERT_TRUE(rig.StartLevel());
  int tapsWhileSpinning = 0;
  ASSERT_TRUE(rig.StepUntil(
      [&] {
        // The stop is tested before the taps, so no tap is made on the step where the third reel
        // comes to rest. Before that, all three buttons are tried on every check, and one accepted
        // tap would spoil the zero below.
        if (rig.Reel(2).IsStopped()) {
          return true;
        }
        for (int i = 0; i < 3; ++i) {
          tapsWhileSpinning += rig.Popup().Choose(i) ? 1 : 0;
        }
        return false;
      },
      10.0));
  // The first two reels must already be at rest here, which makes the third reel's stop the right
  // moment to wait for.
  EXPECT_TRUE(rig.Reel(0).IsStopped());
  EXPECT_TRUE(rig.Reel(1).IsStopped());
  EXPECT_EQ(tapsWhileSpinning, 0);
  EXPECT_EQ(TakenCount(rig.Abilities()), 0);
  EXPECT_TRUE(rig.Popup().Choose(2));
  EXPECT_EQ(TakenCount(rig.Abilities()), 1);
}

TEST(SelectAbilityPopupFlow, TwoLevelUpsInOnePullGiveTwoRollsAndOnlyTheFirstCountsWhatRemains) {
  AbilityPopupFlowRig rig;
  ASSERT_TRUE(rig.StartLevel());
  ASSERT_TRUE(rig.StepUntil([&] { return rig.ButtonsOn(); }, 10.0));
  ASSERT_TRUE(rig.Popup().Choose(0));
  ASSERT_TRUE(rig.StepUntil([&] { return !rig.Popup().IsShowing(); }, 2.0));
  // The station crew leave and the train sets off behind the input barrier.
  ASSERT_TRUE(rig.StepUntil([&] { return !rig.refs.uiManager->IsBarrierShown(); }, 10.0));

  game::GameManager& gm = *rig.refs.gameManager;
  gm.IncreaseExp(12.0f);
  gm.IncreaseExp(20.0f);
  ASSERT_EQ(gm.levelTrainIncreased, 2);
  ASSERT_EQ(gm.currentTrainLevel, 3);
  gm.ShowSelectAbility(0.0f);
  ASSERT_TRUE(rig.StepUntil([&] { return rig.Popup().IsShowing(); }, 2.0));
  game::SelectAbilityPopup& popup = rig.Popup();
  EXPECT_EQ(popup.title->Text(), "You reach level 3 in this race!");
  EXPECT_TRUE(popup.selectAbilityTextObj->ActiveSelf());
  ASSERT_TRUE(popup.abilityRemainingText->Object().ActiveSelf());
  EXPECT_EQ(popup.abilityRemainingText->Text(), "Abilities Remaining: 1");
  // The line pulses once and comes back to its size.
  engine::Transform& line = popup.abilityRemainingText->Object().GetTransform();
  float widest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    widest = std::max(widest, std::abs(line.LocalScale().x - 1.0f));
    rig.driver.Step();
  }
  EXPECT_GT(widest, 0.02f);
  EXPECT_NEAR(line.LocalScale().x, 1.0f, 1e-4f);

  ASSERT_TRUE(rig.StepUntil([&] { return rig.ButtonsOn(); }, 10.0));
  const int shown = popup.ShownCount();
  ASSERT_TRUE(popup.Choose(2));
  ASSERT_TRUE(rig.StepUntil([&] { return popup.ShownCount() > shown; }, 2.0));
  EXPECT_TRUE(popup.IsShowing());
  EXPECT_EQ(popup.title->Text(), "You reach level 3 in this race!");
  EXPECT_FALSE(popup.abilityRemainingText->Object().ActiveSelf());
  EXPECT_TRUE(popup.selectAbilityTextObj->ActiveSelf());
  ASSERT_TRUE(rig.StepUntil([&] { return rig.ButtonsOn(); }, 10.0));
  ASSERT_TRUE(popup.Choose(1));
  ASSERT_TRUE(rig.StepUntil([&] { return !popup.IsShowing(); }, 2.0));
  EXPECT_EQ(TakenCount(rig.Abilities()), 3);
  EXPECT_FALSE(game::GameManager::IsPauseGame());
}

TEST(SelectAbilityPopupFlow, ClaimAllWithNoAdNetworkWaitsForAVideoSaysThereIsNoneAndTakesNothing) {
  AbilityPopupFlowRig rig;
  ASSERT_TRUE(rig.StartLevel());
  ASSERT_TRUE(rig.StepUntil([&] { return rig.ButtonsOn(); }, 10.0));
  ASSERT_TRUE(rig.Popup().claimAllButton->Click());
  // No video comes within the wait: the notice says so, and its OK gives the roll back.
  game::Popup& notice = *rig.refs.noticePopup;
  ASSERT_TRUE(rig.StepUntil([&] { return notice.IsShowing(); }, 5.0));
  EXPECT_EQ(notice.Message(), "Have not video ads available, please try again");
  EXPECT_EQ(TakenCount(rig.Abilities()), 0);
  EXPECT_TRUE(notice.yesButton->Click());
  EXPECT_FALSE(game::UiManager::Instance().IsBarrierShown());
  EXPECT_FALSE(Logged("LV_CLAIM_ALL_"));
  EXPECT_TRUE(rig.Popup().IsShowing());
  EXPECT_TRUE(rig.Popup().Choose(0));
  EXPECT_EQ(TakenCount(rig.Abilities()), 1);
}

// A level with the rewarded video held until the test finishes it; the
// network is unplugged again when the rig goes, however the test ends.
struct HeldVideoPopupRig {
  // Registered in the constructor body, when both members exist. The services keep a pointer to
  // this object's own network, which is why copying is deleted.
  HeldVideoPopupRig() { rig.refs.platformServices->Use(&network); }
  // The destructor body runs before the members are destroyed, so the services let go of the
  // network while it is still alive. The cast gives the null the ad interface's type, which a bare
  // nullptr lacks.
  ~HeldVideoPopupRig() { rig.refs.platformServices->Use(static_cast<engine::AdMediation*>(nullptr)); }
  HeldVideoPopupRig(const HeldVideoPopupRig&) = delete;
  HeldVideoPopupRig& operator=(const HeldVideoPopupRig&) = delete;

  // Starts the level and waits for the popup's buttons.
  bool ReachButtons() { return rig.StartLevel() && rig.StepUntil([&] { return rig.ButtonsOn(); }, 10.0); }

  AbilityPopupFlowRig rig;
  HeldRewardedVideo network;
};

TEST(SelectAbilityPopupFlow, ClaimAllTakesTheThreeOnlyOnceTheVideoHasBeenWatched) {
  HeldVideoPopupRig held;
  ASSERT_TRUE(held.ReachButtons());
  AbilityPopupFlowRig& rig = held.rig;
  HeldRewardedVideo& network = held.network;
  game::SelectAbilityPopup& popup = rig.Popup();

  ASSERT_TRUE(popup.claimAllButton->Click());
  ASSERT_EQ(network.shows, 1);
  rig.driver.StepSeconds(1.0);  // the video plays
  EXPECT_EQ(TakenCount(rig.Abilities()), 0);
  EXPECT_TRUE(game::UiManager::Instance().IsBarrierShown());
  network.Finish(/*watched=*/false);
  EXPECT_EQ(TakenCount(rig.Abilities()), 0);
  EXPECT_FALSE(game::UiManager::Instance().IsBarrierShown());
  EXPECT_TRUE(popup.claimAllButton->Object().ActiveSelf());

  ASSERT_TRUE(popup.claimAllButton->Click());
  ASSERT_EQ(network.shows, 2);
  std::vector<game::AbilityType> shownTypes;
  for (int i = 0; i < 3; ++i) {
    shownTypes.push_back(rig.Reel(i).currentAbility.abilityType);
  }
  network.Finish(/*watched=*/true);
  EXPECT_FALSE(popup.claimAllButton->Object().ActiveSelf());
  EXPECT_TRUE(Logged("LV_CLAIM_ALL_"));
  for (const game::AbilityType type : shownTypes) {
    EXPECT_GE(rig.Abilities().AbilityLevel(type), 1);
  }
  EXPECT_EQ(TakenCount(rig.Abilities()), 3);
  EXPECT_FALSE(popup.Choose(0)) << "the claim used up the roll";
}

TEST(SelectAbilityPopupFlow, AReelTakenAroundAClaimAllTapLeavesTheRollAtOneAbility) {
  struct Case {
    const char* name;
    bool isReelTakenFirst;  // the reel before the claim-all tap (in the wait that follows), or during its video
  };
  for (const Case& c : {Case{"claim-all tapped in the wait after a choice", true},
                        Case{"a reel taken while the video plays", false}}) {
    SCOPED_TRACE(c.name);
    HeldVideoPopupRig held;
    ASSERT_TRUE(held.ReachButtons());
    AbilityPopupFlowRig& rig = held.rig;
    HeldRewardedVideo& network = held.network;
    game::SelectAbilityPopup& popup = rig.Popup();

    if (c.isReelTakenFirst) {
      ASSERT_TRUE(popup.Choose(0));
      ASSERT_TRUE(popup.claimAllButton->Object().ActiveInScene()) << "the button is still there to tap";
      popup.claimAllButton->Click();
    } else {
      ASSERT_TRUE(popup.claimAllButton->Click());
      ASSERT_EQ(network.shows, 1);
      // The video's request holds the input barrier up: the reel takes no press.
      EXPECT_TRUE(rig.refs.uiManager->IsBarrierShown());
      EXPECT_FALSE(popup.Choose(0));
      continue;
    }
    if (network.shows > 0) {
      network.Finish(/*watched=*/true);
    }
    EXPECT_EQ(TakenCount(rig.Abilities()), 1);
    EXPECT_FALSE(Logged("LV_CLAIM_ALL_"));
    ASSERT_TRUE(rig.StepUntil([&] { return !popup.IsShowing(); }, 2.0));
    rig.driver.StepSeconds(1.0);
    EXPECT_EQ(TakenCount(rig.Abilities()), 1);
    EXPECT_FALSE(popup.IsShowing()) << "one continuation only";
  }
}

}  // namespace
