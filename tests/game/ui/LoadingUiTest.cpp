// The loading screen between levels, in a level scene set up by hand: its
// two phases and the hand-over, what it clears from the last level, and
// that a second loading (leaving for home) cancels the first.
#include "game/ui/LoadingUi.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/core/SavedKeyName.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/train/ExpSeedType.h"
#include "game/train/ExpsPooling.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "support/ShippedGame.h"

namespace game {
namespace {

struct LoadingRig {
  LoadingRig() {
    store.SetInt(SavedKeyName::CurrentLevel, 2);
    store.SetInt(SavedKeyName::TutorialShowed, 1);
    refs = BuildLevelScene(scene, store, testsupport::ShippedGameData());
    refs.levelManager->SetupNewLevel();
    refs.levelManager->StartLevel();
    driver.Step();
  }
  LoadingUi& Loading() { return *refs.loadingUi; }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    return driver.StepUntil(done, seconds);
  }
  void Step(double seconds) { driver.StepSeconds(seconds); }

  const testsupport::ShippedEnemyKinds kinds;
  engine::MemoryStore store;
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  LevelScene refs;
};

TEST(LoadingUi, BetweenLevelsTheBarFillsInTwoPhasesAndTheLevelStartsWhenItHandsOver) {
  LoadingRig rig;
  LoadingUi& loading = rig.Loading();
  const int starts = rig.refs.levelManager->startCount;
  loading.ShowLoadingLevel(true);
  EXPECT_TRUE(loading.IsShowing());
  EXPECT_TRUE(loading.isLoading);
  EXPECT_EQ(loading.firstLoadingTime, loading.fastFirstLoadingTime);
  EXPECT_EQ(loading.BarFill(), 0.0f);
  rig.Step(loading.firstLoadingTime * 0.5);
  EXPECT_NEAR(loading.BarFill(), 0.45f, 0.03f);
  EXPECT_EQ(loading.LabelText().rfind("Loading", 0), 0u);
  rig.Step(loading.firstLoadingTime * 0.5 + loading.lastLoadingTime + 0.05);
  EXPECT_FLOAT_EQ(loading.BarFill(), 1.0f);
  EXPECT_FALSE(loading.isLoading);
  EXPECT_EQ(rig.refs.levelManager->startCount, starts) << "the hand-over waits a moment after the full bar";
  ASSERT_TRUE(rig.StepUntil([&] { return rig.refs.levelManager->startCount == starts + 1; },
                            LoadingUi::kHandOverDelay + 0.1));
  EXPECT_FALSE(loading.IsShowing());
  EXPECT_FALSE(rig.refs.uiManager->IsHomeShown());
  EXPECT_TRUE(rig.refs.selectAbilityPopup->IsShowing());
}

TEST(LoadingUi, TheLoadingReturnsEverySeedSoNoExperienceCarriesIntoTheNextLevel) {
  LoadingRig rig;
  rig.refs.expsPooling->ShowWithCountInCircle(ExpSeedType::Blue, {0.0f, -2.0f, 0.0f}, 1.0f, 6);
  rig.Step(0.1);
  ASSERT_GT(rig.refs.expsPooling->ActiveSeedCount(), 0);
  rig.Loading().ShowLoadingLevel(true);
  EXPECT_EQ(rig.refs.expsPooling->ActiveSeedCount(), 0);
  ASSERT_TRUE(rig.StepUntil([&] { return !rig.Loading().IsShowing(); }, 5.0));
  EXPECT_EQ(rig.refs.expsPooling->ActiveSeedCount(), 0);
  EXPECT_EQ(rig.refs.gameManager->TotalExp(), 0.0f);
}

TEST(LoadingUi, LeavingForHomeWhileALoadingRunsCancelsItsRoutinesSoNoLevelStartsBehindHome) {
  LoadingRig rig;
  LoadingUi& loading = rig.Loading();
  const int starts = rig.refs.levelManager->startCount;
  loading.ShowLoadingLevel(true);  // the level-end popup's next level
  rig.Step(loading.firstLoadingTime * 0.5);
  // The player leaves for the home screen as the pause popup's exit does.
  loading.ShowLoadingLevel(false);
  rig.refs.levelManager->ChangeToHome();
  // The first loading's waits are gone: the screen stays up for the whole of the second one.
  rig.Step(loading.firstLoadingTime + loading.lastLoadingTime + LoadingUi::kHandOverDelay - 0.1);
  EXPECT_TRUE(loading.IsShowing());
  ASSERT_TRUE(rig.StepUntil([&] { return !loading.IsShowing(); }, 5.0));
  rig.Step(2.0);
  EXPECT_TRUE(rig.refs.uiManager->IsHomeShown());
  EXPECT_EQ(rig.refs.levelManager->startCount, starts) << "the first loading started its level behind the home screen";
  EXPECT_EQ(rig.refs.gameManager->screenName, ScreenName::Home);
}

}  // namespace
}  // namespace game
