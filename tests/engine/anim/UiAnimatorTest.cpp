// Interface animator states: playing, finishing, the clip-length query the
// popups time themselves by, and running on real time while the game is frozen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/UiAnimator.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Runs one UiAnimator in a scene that is stepped by hand, 0.125 s at a time. Before each test the
// animator gets three clips, of which only "Idle" loops. A test plays a state, steps the driver
// and then reads the animator's time, its finished flag or the calls made to onComplete. Expected
// times are therefore step counts times 0.125 s.
class UiAnimatorTest : public ::testing::Test {
 protected:
  Scene scene{5};
  HeadlessDriver driver{scene, 0.125f};
  // Has to stay below scene: members are initialised in the order they are declared, and this one
  // creates its object in that scene.
  UiAnimator& animator = scene.CreateObject("popup").AddComponent<UiAnimator>();

  void SetUp() override {
    animator.SetClips({{"Active", 0.25f, false}, {"Deactive", 0.5f, false}, {"Idle", 1.0f, true}});
  }
};

// "Active" lasts 0.25 s, so one step is half of it and the second ends it. The four steps after
// that must not report the end again.
TEST_F(UiAnimatorTest, SinglePlayFinishesOnceAtItsLength) {
  std::vector<std::string> done;
  animator.onComplete = [&done](std::string_view state) { done.emplace_back(state); };
  animator.Play("Active");
  EXPECT_EQ(animator.CurrentState(), "Active");
  driver.Step(1);
  EXPECT_FALSE(animator.IsFinished());
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
  driver.Step(1);
  EXPECT_TRUE(animator.IsFinished());
  driver.Step(4);
  EXPECT_EQ(done, (std::vector<std::string>{"Active"}));
  EXPECT_GE(animator.NormalizedTime(), 1.0f);
}

// 20 steps of 0.125 s are 2.5 s of a 1 s clip: two full loops are reported, and the normalized
// time runs on to 2.5 instead of wrapping to 0.5.
TEST_F(UiAnimatorTest, LoopingStateNeverFinishesAndReportsEveryLoop) {
  int loops = 0;
  animator.onComplete = [&loops](std::string_view) { ++loops; };
  animator.Play("Idle");
  driver.Step(20);  // 2.5 s
  EXPECT_FALSE(animator.IsFinished());
  EXPECT_EQ(loops, 2);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.5f);
}

TEST_F(UiAnimatorTest, CompletionMayPlayTheNextState) {
  animator.onComplete = [this](std::string_view state) {
    if (state == "Deactive") {
      // Called from inside the completion, this replaces the state that has just ended. The
      // animator must not mark the new state finished once the callback returns.
      animator.Play("Idle");
    }
  };
  animator.Play("Deactive");
  driver.Step(5);  // 0.625 s: finished at 0.5, Idle from then
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_FALSE(animator.IsFinished());
}

// The state name handed to onComplete stays readable for the whole callback,
// whatever the callback does to the animator first: give it other clips (a
// popup re-skinned as it closes) or play a state it does not have.
TEST_F(UiAnimatorTest, TheCompletedNameOutlivesWhatTheCallbackChanges) {
  std::vector<std::string> done;
  animator.onComplete = [this, &done](std::string_view state) {
    if (state == "Active") {
      // Drops the clip whose name is being reported. The name is copied into done only after this,
      // so a view into the old clip list would be read too late.
      animator.SetClips({{"Deactive_Reward_Variant", 0.25f, false}});
    } else {
      animator.Play("A_state_with_a_long_missing_name_that_is_not_there");
    }
    done.emplace_back(state);
  };
  testsupport::LogCapture capture;
  animator.Play("Active");
  driver.Step(2);
  animator.Play("Missing_state_with_a_long_enough_name");
  // One step only: the callback has started another missing state, and further steps could report
  // that one as well.
  driver.Step(1);
  EXPECT_EQ(done, (std::vector<std::string>{"Active", "Missing_state_with_a_long_enough_name"}));
}

// Both "Active" clips stay in the list, but the length query answers 0.75 from the later one, not
// 0.25.
TEST_F(UiAnimatorTest, ClipLengthTakesTheLastClipOfTheNameAndZeroForNone) {
  animator.SetClips({{"Active", 0.25f, false}, {"Deactive", 0.5f, false}, {"Active", 0.75f, false}});
  EXPECT_FLOAT_EQ(animator.ClipLength("Active"), 0.75f);
  EXPECT_FLOAT_EQ(animator.ClipLength("Deactive"), 0.5f);
  EXPECT_FLOAT_EQ(animator.ClipLength("Nope"), 0.0f);
  ASSERT_EQ(animator.Clips().size(), 3u);
  EXPECT_EQ(animator.Clips()[2].name, "Active");
}

// Eight frozen steps would be 1 s, twice the clip, yet it must not finish. With unscaled time,
// four steps supply the 0.5 s.
TEST_F(UiAnimatorTest, UnscaledAnimatorRunsWhileTheGameIsFrozen) {
  scene.GetTime().SetTimeScale(0.0f);
  animator.Play("Deactive");
  driver.Step(8);
  EXPECT_FALSE(animator.IsFinished());
  animator.isUnscaledTime = true;
  driver.Step(4);
  EXPECT_TRUE(animator.IsFinished());
}

// The eight disabled steps are not made up afterwards: only the two later ones count, 2 x 0.125 =
// 0.25 s.
TEST_F(UiAnimatorTest, DisabledAnimatorHoldsItsTime) {
  animator.Play("Deactive");
  animator.SetEnabled(false);
  driver.Step(8);
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
  animator.SetEnabled(true);
  driver.Step(2);
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.25f);
}

TEST_F(UiAnimatorTest, UnknownStateIsLoggedOnceAndFinishesAtOnce) {
  testsupport::LogCapture capture;
  int done = 0;
  animator.onComplete = [&done](std::string_view) { ++done; };
  animator.Play("Shake");
  animator.Play("Shake");
  EXPECT_EQ(animator.CurrentState(), "Shake");
  EXPECT_TRUE(animator.IsFinished());
  driver.Step(1);
  // Two plays of the missing state before the step still give one completion.
  EXPECT_EQ(done, 1);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("\"Shake\""), std::string::npos);
  // Equal first and last positions mean a single mention. The check above rules out the case where
  // both searches find nothing.
  EXPECT_EQ(text.find("\"Shake\""), text.rfind("\"Shake\""));
}

TEST_F(UiAnimatorTest, ClipsComeFromTheShippedSkeletonData) {
  SkeletonLibrary library;
  std::string error;
  ASSERT_TRUE(library.LoadFile(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/skeletons.json", error)) << error;
  const auto popup = library.Find("UiPopup");
  ASSERT_NE(popup, nullptr);
  animator.SetClips(*popup);
  EXPECT_GT(animator.ClipLength("Active"), 0.0f);
  EXPECT_GT(animator.ClipLength("Deactive"), 0.0f);
  const auto arrow = library.Find("UiWaveArrow");
  ASSERT_NE(arrow, nullptr);
  // Replaces the popup's clips, so "Idle" and its looping come from this skeleton's data.
  animator.SetClips(*arrow);
  animator.Play("Idle");
  EXPECT_TRUE(animator.IsCurrentLooping());
}

}  // namespace
}  // namespace engine
