// The first level's tutorial in the real level flow: a new save (level 1,
// "TutorialShowed" 0) set up and started as the game does, with the shipped
// scene values and skeletons. What a player sees (the spotlight on the gun,
// the hand dragging the joystick while the gun follows), what a tap does
// when, and what the save and the analytics hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/BaseGun.h"
#include "game/core/SavedKeyName.h"
#include "game/core/TweenID.h"
#include "game/flow/GameData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/level/Tutorial.h"
#include "game/services/AnalyticsEvents.h"
#include "game/train/TrainController.h"
#include "game/ui/AimJoystick.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/UiManager.h"
#include "support/OneTurnLevel.h"
#include "support/RecordingAnalyticsSink.h"
#include "support/ShippedGame.h"
#include "support/TestEnemy.h"

namespace game {
namespace {

// A level scene on `store` (the save outlives it), level 1 started from the in-game screen.
struct TutorialRig {
  explicit TutorialRig(engine::MemoryStore& store) {
    const GameData& data = testsupport::ShippedGameData();
    refs = BuildLevelScene(scene, store, table, nullptr, &data.scene, nullptr, &data.skeletons,
                           LevelSceneCatalogues{&data.guns.gunData, &data.trains, &data.remoteConfig});
    refs.platformServices->Use(&sink);
    AnalyticsEvents::Instance().Setup("1.0.5", AnalyticsSettings{});
    driver.Step();
    refs.levelManager->SetupNewLevel();
    refs.uiManager->ChangeHomeToInGame();
    refs.levelManager->StartLevel();
  }

  BaseGun& Gun() const { return *refs.train->Gun(); }
  float GunAngle() const { return Gun().Pivot()->LocalEulerAngles().z; }
  AimJoystick& Joystick() const { return *refs.uiManager->joystick; }
  // Steps until the demonstration runs (the hand pressing the joystick).
  bool StepIntoDemonstration() {
    return driver.StepUntil([] { return Tutorial::Current() != nullptr && Tutorial::Current()->isInTutorial; }, 2.0);
  }

  testsupport::RecordingAnalyticsSink sink;  // outlives the scene that borrows it
  testsupport::TestEnemyKinds kinds;
  LevelData table = testsupport::OneTurnLevel({.checkpoints = 1, .groups = {{1, 2}}, .travelSeconds = 5});
  engine::Scene scene{3};
  engine::HeadlessDriver driver{scene};
  LevelScene refs;
};

// The angle's distance from 0, the short way round.
float AngleFromZero(float degrees) {
  const float a = std::fmod(std::fabs(degrees), 360.0f);
  return std::min(a, 360.0f - a);
}

TEST(Tutorial, ANewPlayersFirstLevelOpensTheTutorialWithTheSpotlightOnTheGunInsteadOfTheStartChoice) {
  engine::MemoryStore store;
  TutorialRig rig(store);
  rig.driver.Step(2);
  Tutorial* tutorial = Tutorial::Current();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(rig.refs.selectAbilityPopup->IsShowing());
  EXPECT_EQ(tutorial->Object().Parent(), rig.refs.uiManager->inGamePopup) << "placed in the in-game screen";
  EXPECT_EQ(rig.sink.Count("TUTORIAL_START_105"), 1);
  // The joystick takes no touches while the tutorial shows.
  EXPECT_FALSE(rig.Joystick().Object().GetComponent<engine::UiImage>()->IsRaycastTarget());

  rig.driver.StepSeconds(0.6);
  engine::RectTransform* frame = tutorial->Frame();
  ASSERT_NE(frame, nullptr);
  const engine::Vector3 gun = rig.Gun().GetTransform().Position();
  EXPECT_NEAR(frame->GetTransform().Position().x, gun.x, 1e-3f);
  EXPECT_NEAR(frame->GetTransform().Position().y, gun.y, 1e-3f);
  EXPECT_FLOAT_EQ(frame->Size().x, 450.0f);
  EXPECT_FLOAT_EQ(frame->Size().y, 450.0f);
  // The overlay stays over the whole screen, and 300 units taller.
  const engine::Vector2 area = engine::RectTransform::Find(tutorial->Object())->Size();
  EXPECT_FLOAT_EQ(tutorial->bgRect->Size().x, area.x);
  EXPECT_FLOAT_EQ(tutorial->bgRect->Size().y, area.y + 300.0f);
  EXPECT_NEAR(tutorial->bgRect->GetTransform().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(tutorial->bgRect->GetTransform().Position().y, 0.0f, 1e-3f);
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, -1), -1) << "nothing stored before the tap";
}

TEST(Tutorial, ATapBeforeTheDemonstrationIsNotTaken) {
  engine::MemoryStore store;
  TutorialRig rig(store);
  rig.driver.Step(2);  // the asset has come; the 0.2 s wait runs
  Tutorial* tutorial = Tutorial::Current();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_FALSE(tutorial->isInTutorial);
  EXPECT_TRUE(tutorial->myButton->Click());
  rig.driver.Step();
  EXPECT_EQ(Tutorial::Current(), tutorial) << "still showing";
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, 0), 0);
  EXPECT_EQ(rig.sink.Count("TUTORIAL_COMPLETE_105"), 0);
  // The demonstration still comes, and a tap then is taken.
  ASSERT_TRUE(rig.StepIntoDemonstration());
  tutorial->myButton->Click();
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, 0), 1);
}

TEST(Tutorial, TheHandDragsTheJoystickAndTheGunFollowsIt) {
  engine::MemoryStore store;
  TutorialRig rig(store);
  ASSERT_TRUE(rig.StepIntoDemonstration());
  Tutorial& tutorial = *Tutorial::Current();
  EXPECT_TRUE(rig.Joystick().IsPressed());
  EXPECT_TRUE(rig.Joystick().IsVirtual());
  const engine::Vector3 start = tutorial.Hand()->GetTransform().Position();
  std::vector<float> angles;
  for (int i = 0; i < 5; ++i) {
    rig.driver.StepSeconds(0.4);
    angles.push_back(rig.GunAngle());
  }
  EXPECT_TRUE(rig.Joystick().HasInput());
  EXPECT_GT((tutorial.Hand()->GetTransform().Position() - start).Magnitude(), 0.2f) << "the hand travels";
  // The gun turns off its rest angle towards the hand, and on as the hand moves.
  EXPECT_GT(AngleFromZero(angles.back()), 30.0f);
  EXPECT_GT(*std::max_element(angles.begin(), angles.end()) - *std::min_element(angles.begin(), angles.end()), 1.0f);
  // Every drag went to the hand's place on the screen.
  const engine::Vector2 pointer = rig.Joystick().PointerScreenPosition();
  const engine::Vector2 hand = tutorial.Hand()->ScreenPosition();
  EXPECT_LT((pointer - hand).Magnitude(), 40.0f);
}

TEST(Tutorial, TheTapSavesItAsShownSendsTheStepsReleasesThePressAndStartsTheFirstCheckpoint) {
  engine::MemoryStore store;
  TutorialRig rig(store);
  ASSERT_TRUE(rig.StepIntoDemonstration());
  rig.driver.StepSeconds(1.0);
  ASSERT_GT(AngleFromZero(rig.GunAngle()), 10.0f);
  Tutorial::Current()->myButton->Click();

  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, 0), 1);
  const std::vector<std::string>& names = rig.sink.names;
  const auto step = std::find(names.begin(), names.end(), "TUTORIAL_STEP_1_105");
  ASSERT_NE(step, names.end());
  ASSERT_NE(step + 1, names.end());
  EXPECT_EQ(*(step + 1), "TUTORIAL_COMPLETE_105") << "the step, then the completion";
  // The press the demonstration made is lifted and the joystick is the player's again.
  AimJoystick& joystick = rig.Joystick();
  EXPECT_FALSE(joystick.IsPressed());
  EXPECT_FALSE(joystick.HasInput());
  EXPECT_FALSE(joystick.Background()->Object().ActiveSelf()) << "the base shows only while touched";
  EXPECT_TRUE(joystick.Object().GetComponent<engine::UiImage>()->IsRaycastTarget());
  rig.driver.Step();
  EXPECT_EQ(Tutorial::Current(), nullptr) << "destroyed";
  EXPECT_EQ(rig.scene.Find("Tutorial"), nullptr);

  // The gun goes back to its rest angle and stays there: nothing drives it any more.
  rig.driver.StepSeconds(1.0);
  const float rested = rig.GunAngle();
  EXPECT_LT(AngleFromZero(rested), 0.5f);
  rig.driver.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(rig.GunAngle(), rested);
  EXPECT_TRUE(rig.driver.StepUntil(
      [&] { return rig.scene.Tweens().IsPlaying(TweenID::TrainMoveToCheckpoint); }, 10.0))
      << "the first checkpoint's travel starts";
  EXPECT_EQ(rig.sink.Count("TUTORIAL_START_105"), 1);
  EXPECT_EQ(rig.sink.Count("TUTORIAL_COMPLETE_105"), 1);

  // A finger works as usual: the base shows while pressed and hides on release.
  joystick.Press({300.0f, 400.0f});
  EXPECT_TRUE(joystick.Background()->Object().ActiveSelf());
  joystick.OnPointerUp(engine::PointerEvent{});
  EXPECT_FALSE(joystick.Background()->Object().ActiveSelf());
}

TEST(Tutorial, LeavingMidTutorialKeepsItDueAndTheNextLaunchShowsItAgain) {
  engine::MemoryStore store;
  {
    TutorialRig rig(store);
    ASSERT_TRUE(rig.StepIntoDemonstration());
    rig.driver.StepSeconds(1.0);
  }  // the app is closed mid-tutorial
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, 0), 0);
  TutorialRig again(store);
  again.driver.Step(2);
  EXPECT_NE(Tutorial::Current(), nullptr);
  EXPECT_FALSE(again.refs.selectAbilityPopup->IsShowing());
}

TEST(Tutorial, LeavingTheLevelBeforeTheTapTakesTheTutorialAwayUnsavedAndFreesTheJoystick) {
  engine::MemoryStore store;
  TutorialRig rig(store);
  ASSERT_TRUE(rig.StepIntoDemonstration());
  rig.driver.StepSeconds(0.5);
  ASSERT_TRUE(rig.Joystick().IsVirtual());
  rig.refs.uiManager->ChangeInGameToHome();  // the in-game screen closes: the level is left
  rig.driver.Step();
  EXPECT_EQ(Tutorial::Current(), nullptr);
  EXPECT_EQ(rig.scene.Find("Tutorial"), nullptr);
  EXPECT_FALSE(rig.Joystick().IsPressed());
  EXPECT_TRUE(rig.Joystick().Object().GetComponent<engine::UiImage>()->IsRaycastTarget());
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, -1), -1);
  EXPECT_EQ(rig.sink.Count("TUTORIAL_COMPLETE_105"), 0);
  // The next start of the first level shows it afresh, and its tap works.
  rig.refs.levelManager->SetupNewLevel();
  rig.refs.uiManager->ChangeHomeToInGame();
  rig.refs.levelManager->StartLevel();
  ASSERT_TRUE(rig.StepIntoDemonstration());
  Tutorial::Current()->myButton->Click();
  EXPECT_EQ(store.GetInt(SavedKeyName::TutorialShowed, 0), 1);
  EXPECT_TRUE(rig.driver.StepUntil(
      [&] { return rig.scene.Tweens().IsPlaying(TweenID::TrainMoveToCheckpoint); }, 10.0));
}

TEST(Tutorial, TheFirstLevelAfterTheTutorialStartsWithTheAbilityChoice) {
  engine::MemoryStore store;
  {
    TutorialRig rig(store);
    ASSERT_TRUE(rig.StepIntoDemonstration());
    Tutorial::Current()->myButton->Click();
    rig.driver.Step();
  }
  ASSERT_EQ(store.GetInt(SavedKeyName::TutorialShowed, 0), 1);
  TutorialRig replay(store);
  replay.driver.Step(3);
  EXPECT_EQ(Tutorial::Current(), nullptr);
  EXPECT_TRUE(replay.refs.selectAbilityPopup->IsShowing());
  EXPECT_EQ(replay.sink.Count("TUTORIAL_START_105"), 0);
}

}  // namespace
}  // namespace game
