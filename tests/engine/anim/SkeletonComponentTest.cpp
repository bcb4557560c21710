// The skeleton components in a running scene: the per-frame advance with the
// game clock and the skeleton's speed, and what re-initialising after a data
// swap keeps and drops in the world and the UI variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UiSkeleton.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using testing::Anim;
using testing::Skeleton;

class SkeletonComponentTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  Scene scene{3};
  HeadlessDriver driver{scene, kFrame};
  std::shared_ptr<const SkeletonData> gunA =
      Skeleton("Gun_AF1", {Anim("Idle", 1.0f), Anim("Fire", 0.25f, {{"Fire", 0.125f}})});
  std::shared_ptr<const SkeletonData> gunB =
      Skeleton("Gun_Cannon", {Anim("Idle", 2.0f), Anim("Fire", 0.5f, {{"Fire", 0.25f}})});

  template <typename T>
  T& Make(const std::shared_ptr<const SkeletonData>& data) {
    auto& skeleton = scene.CreateObject("skeleton").AddComponent<T>();
    skeleton.SetSkeletonData(data);
    skeleton.Initialize();
    return skeleton;
  }
};

TEST_F(SkeletonComponentTest, AdvancesWithTheSceneClockAndItsOwnSpeed) {
  auto& skeleton = Make<SkeletonAnimation>(gunA);
  TrackEntry* idle = skeleton.SetAnimation(0, "Idle", true);
  driver.Step(4);
  EXPECT_DOUBLE_EQ(idle->TrackTime(), 0.5);

  skeleton.timeScale = 0.5f;
  driver.Step(4);
  EXPECT_DOUBLE_EQ(idle->TrackTime(), 0.75);

  skeleton.timeScale = 0.0f;  // the travel pause
  driver.Step(40);
  EXPECT_DOUBLE_EQ(idle->TrackTime(), 0.75);
  EXPECT_EQ(idle->CompletedLoops(), 0);

  skeleton.timeScale = 1.0f;
  scene.GetTime().SetTimeScale(0.0f);  // the game frozen under a popup
  driver.Step(8);
  EXPECT_DOUBLE_EQ(idle->TrackTime(), 0.75);
  skeleton.isUnscaledTime = true;  // a figure that must move anyway
  driver.Step(2);
  EXPECT_DOUBLE_EQ(idle->TrackTime(), 1.0);
  EXPECT_EQ(idle->CompletedLoops(), 1);
}

TEST_F(SkeletonComponentTest, HiddenSkeletonsStandStill) {
  auto& skeleton = Make<SkeletonAnimation>(gunA);
  TrackEntry* idle = skeleton.SetAnimation(0, "Idle", true);
  skeleton.Object().SetActive(false);
  driver.Step(10);
  EXPECT_DOUBLE_EQ(idle->TrackTime(), 0.0);
}

TEST_F(SkeletonComponentTest, WorldReinitialiseClearsTracksButKeepsOneListener) {
  auto& skeleton = Make<SkeletonAnimation>(gunA);
  int fires = 0;
  int ends = 0;
  auto listen = [&] {
    return skeleton.State().AddEventListener([&fires](TrackEntry&, const EventData& e) { fires += e.name == "Fire"; });
  };
  AnimationState::ListenerId listener = listen();
  TrackEntry* shot = skeleton.SetAnimation(0, "Fire", false);
  shot->onEnd = [&ends](TrackEntry&) { ++ends; };
  skeleton.AddAnimation(0, "Idle", false);

  // Mounting a new gun: listener off, new data, re-initialise, listener on.
  skeleton.State().RemoveListener(listener);
  skeleton.SetSkeletonData(gunB);
  skeleton.Initialize();
  listener = listen();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(skeleton.State().GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton.GetSkeletonData(), gunB.get());
  EXPECT_EQ(skeleton.State().ListenerCount(), 1u);

  skeleton.SetAnimation(0, "Fire", false);
  driver.Step(4);  // 0.5 s: the cannon's Fire event at 0.25
  EXPECT_EQ(fires, 1);
}

TEST_F(SkeletonComponentTest, BuiltWithItsDataItStartsWithTheStartingAnimation) {
  SkeletonAnimation* built = nullptr;
  {
    Scene::BuildScope build(scene);  // as a prefab builds it
    built = &scene.CreateObject("cart").AddComponent<SkeletonAnimation>();
    built->startingAnimation = "Idle";
    built->SetSkeletonData(gunA);
  }
  SkeletonAnimation& skeleton = *built;
  EXPECT_TRUE(skeleton.IsInitialized());
  EXPECT_EQ(skeleton.CurrentAnimationName(), "Idle");
  EXPECT_TRUE(skeleton.State().GetCurrent(0)->Loop());
}

TEST_F(SkeletonComponentTest, UiReinitialiseKeepsWhatPlaysUnderTheNewData) {
  auto& preview = Make<UiSkeleton>(gunA);
  int ends = 0;
  preview.State().AddEndListener([&ends](TrackEntry&) { ++ends; });
  TrackEntry* fire = preview.SetAnimation(0, "Fire", true);
  TrackEntry* idle = preview.AddAnimation(0, "Idle", false, 1.0f);
  driver.Step(3);  // 0.375 s into "Fire"

  preview.SetSkeletonData(gunB);
  preview.Initialize();
  EXPECT_EQ(ends, 0);
  ASSERT_EQ(preview.State().GetCurrent(0), fire);
  EXPECT_FLOAT_EQ(fire->Duration(), 0.5f);  // the cannon's Fire now
  EXPECT_DOUBLE_EQ(fire->TrackTime(), 0.375);
  EXPECT_EQ(fire->Next(), idle);
  EXPECT_FLOAT_EQ(idle->Duration(), 2.0f);

  driver.Step(5);  // 1.0 s: the queued Idle takes over on time
  EXPECT_EQ(preview.State().GetCurrent(0), idle);
}

TEST_F(SkeletonComponentTest, UiReinitialiseTurnsMissingAnimationsIntoZeroLength) {
  auto plain = Skeleton("Ui_Train", {Anim("Idle", 1.0f)});
  auto& preview = Make<UiSkeleton>(gunA);
  preview.SetAnimation(0, "Fire", true);
  preview.SetSkeletonData(plain);
  preview.Initialize();
  EXPECT_EQ(preview.CurrentAnimationName(), "Fire");
  EXPECT_FLOAT_EQ(preview.State().GetCurrent(0)->Duration(), 0.0f);
}

// The train's hit reaction: set one animation, queue the driving one after
// it, and pick the next step from the completion. Runs the way the game does:
// a component calling into the skeleton from its own per-frame hook.
class HitReaction : public Component {
 public:
  SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> seen;
  int hitsLeft = 3;

 protected:
  void OnUpdate() override {
    if (hitsLeft > 0 && skeleton->CurrentAnimationName() == "Move_TrangThai1") {
      --hitsLeft;
      TrackEntry* hit = skeleton->SetAnimation(0, "Hit_TrangThai1", false);
      hit->onComplete = [this](TrackEntry& e) { seen.push_back("hit done " + e.AnimationName()); };
      skeleton->AddAnimation(0, "Move_TrangThai1", true);
    }
  }
};

TEST_F(SkeletonComponentTest, ScenarioHitReactionsReturnToDriving) {
  auto train = Skeleton("Train_DefaultTrain", {Anim("Move_TrangThai1", 0.5f), Anim("Hit_TrangThai1", 0.375f)});
  auto& skeleton = Make<SkeletonAnimation>(train);
  auto& reaction = skeleton.Object().AddComponent<HitReaction>();
  reaction.skeleton = &skeleton;
  skeleton.SetAnimation(0, "Move_TrangThai1", true);
  driver.StepSeconds(3.0);
  EXPECT_EQ(reaction.seen, (std::vector<std::string>(3, "hit done Hit_TrangThai1")));
  EXPECT_EQ(skeleton.CurrentAnimationName(), "Move_TrangThai1");
}

}  // namespace
}  // namespace engine
