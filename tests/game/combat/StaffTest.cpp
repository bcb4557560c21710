// The repair crew members on their own: a small scene with the sound
// manager (timing-only clips on the null backend), the scrolling
// background and the shipped skeletons, and members built from the shipped
// scene values the way the level scene builds them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/store/MemoryStore.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundObjects.h"
#include "game/combat/BaseStaff.h"
#include "game/combat/StaffSceneValues.h"
#include "game/core/Common.h"
#include "game/core/SavedStore.h"
#include "game/level/ParallaxManager.h"
#include "game/level/StaffObjects.h"
#include "support/AllocationCounter.h"
#include "support/ShippedGame.h"

namespace {

using game::BaseStaff;
using game::StaffKind;
using game::StaffSceneValues;

constexpr float kWorkClipSeconds = 1.0f;  // longer than one swing (0.8 s): the sounds overlap

struct StaffRig {
  StaffRig() {
    game::SavedStore::Bind(store);
    clips.Add(engine::AudioClip("Work", kWorkClipSeconds));
    sounds = game::BuildSoundObjects(scene, game::SoundSetup{nullptr, &clips, &backend}).soundManager;
    parallax = &scene.CreateObject("ParallaxManager").AddComponent<game::ParallaxManager>();
    driver.Step();
  }

  // The shipped member of a kind, with the test's work clip.
  static StaffSceneValues Shipped(StaffKind kind) {
    for (const StaffSceneValues& v : testsupport::ShippedGameData().scene.staffs) {
      if (v.kind == kind) {
        StaffSceneValues copy = v;
        copy.fixSound.clip = "Work";
        return copy;
      }
    }
    ADD_FAILURE() << "no shipped member of kind " << game::StaffKindName(kind);
    return {};
  }

  BaseStaff& Build(const StaffSceneValues& values) {
    BaseStaff* staff = game::BuildStaffs(scene, {values}, &testsupport::ShippedSkeletons()).front();
    driver.Step();
    return *staff;
  }

  // Walks in and works; true once the member loops his work animation.
  bool WalkInAndWork(BaseStaff& staff) {
    staff.SetUpStartInfo();
    return driver.StepUntil([&] { return !staff.IsOnRoute() && staff.CurrentAnimation() == staff.fixAnim; }, 30.0);
  }

  engine::NullAudioBackend backend;
  engine::AudioClipLibrary clips;
  engine::MemoryStore store;
  engine::Scene scene{11};
  engine::HeadlessDriver driver{scene, 1.0f / 60.0f};
  game::SoundManager* sounds = nullptr;
  game::ParallaxManager* parallax = nullptr;
};

int PlayingCount(const std::vector<engine::AudioSource*>& sources) {
  int n = 0;
  for (const engine::AudioSource* source : sources) {
    n += source->IsPlaying() ? 1 : 0;
  }
  return n;
}

TEST(Staff, AMemberEntersAtTheEdgeOfHisSideFacingTheTrain) {
  struct Case {
    int dir;
    float x;
    bool facingRight;
  };
  const float edge = game::Common::RightBorderX() + 1.0f;
  for (const Case& c : {Case{-1, -edge, true}, Case{1, edge, false}}) {
    StaffRig rig;
    StaffSceneValues values = StaffRig::Shipped(StaffKind::Hammer);
    values.dir = c.dir;
    values.posInitY = {-2.0f, -1.5f};
    values.moveToTrainDelay = 0.5f;
    BaseStaff& staff = rig.Build(values);
    ASSERT_FALSE(staff.Object().ActiveSelf());  // hidden until called
    staff.SetUpStartInfo();
    EXPECT_TRUE(staff.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(staff.GetTransform().Position().x, c.x) << "dir " << c.dir;
    EXPECT_GE(staff.GetTransform().Position().y, -2.0f);
    EXPECT_LE(staff.GetTransform().Position().y, -1.5f);
    EXPECT_EQ(staff.IsFacingRight(), c.facingRight) << "dir " << c.dir;
    // He waits at the edge for his delay, then walks off towards the train.
    rig.driver.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(staff.GetTransform().Position().x, c.x);
    rig.driver.StepSeconds(0.3);
    EXPECT_EQ(staff.CurrentAnimation(), staff.moveAnim);
    EXPECT_LT(std::fabs(staff.GetTransform().Position().x), edge);
  }
}

TEST(Staff, EachKindsRouteEndsWorkingAtItsWorkingSpot) {
  for (const StaffKind kind : {StaffKind::Hammer, StaffKind::Wrench, StaffKind::Weld, StaffKind::FireFight}) {
    StaffRig rig;
    const StaffSceneValues values = StaffRig::Shipped(kind);
    BaseStaff& staff = rig.Build(values);
    ASSERT_TRUE(rig.WalkInAndWork(staff)) << game::StaffKindName(kind);
    EXPECT_NEAR(staff.GetTransform().Position().x, values.targetFix.x, 1e-4f) << game::StaffKindName(kind);
    EXPECT_NEAR(staff.GetTransform().Position().y, values.targetFix.y, 1e-4f) << game::StaffKindName(kind);
    // And he keeps working there.
    rig.driver.StepSeconds(2.0);
    EXPECT_EQ(staff.CurrentAnimation(), values.fixAnim);
    EXPECT_NEAR(staff.GetTransform().Position().x, values.targetFix.x, 1e-4f);
  }
}

TEST(Staff, WorkWithoutASoundIsSilentAndThrowsNoSparks) {
  for (const bool hasSound : {false, true}) {
    StaffRig rig;
    StaffSceneValues values = StaffRig::Shipped(StaffKind::Wrench);
    if (!hasSound) {
      values.fixSound = {};
    }
    BaseStaff& staff = rig.Build(values);
    ASSERT_NE(staff.fixFx, nullptr);
    staff.SetUpInHome();
    bool sparked = false;
    int mostSounds = 0;
    for (int frame = 0; frame < 150; ++frame) {
      rig.driver.Step();
      sparked = sparked || (staff.fixFx->Object().ActiveSelf() && staff.fixFx->IsPlaying());
      mostSounds = std::max(mostSounds, rig.sounds->SourcesInUse());
    }
    EXPECT_EQ(sparked, hasSound) << "with a sound: " << hasSound;
    EXPECT_EQ(mostSounds > 0, hasSound) << "with a sound: " << hasSound;
    EXPECT_EQ(rig.backend.PlayLog().CountOf("Work") > 0, hasSound);
  }
}

TEST(Staff, ClosingAtOnceStopsEveryOverlappingWorkSoundNotOnlyTheLast) {
  StaffRig rig;
  BaseStaff& staff = rig.Build(StaffRig::Shipped(StaffKind::Wrench));
  staff.SetUpInHome();
  // A swing every 0.8 s under a 1 s clip: two sounds at once after the second swing.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return PlayingCount(staff.fixSoundPlayed) == 2; }, 3.0));
  const std::vector<engine::AudioSource*> playing = staff.fixSoundPlayed;
  staff.StopFix();  // pausing stops only the last one
  EXPECT_EQ(PlayingCount(playing), 1);
  staff.ContinueFix();
  staff.StopAllFixSound();
  EXPECT_EQ(PlayingCount(playing), 0);
  EXPECT_TRUE(staff.fixSoundPlayed.empty());
  EXPECT_EQ(staff.CurrentAnimation(), staff.idleAnim);
}

TEST(Staff, AWorkSoundLeavesTheListWhenItsClipHasHadItsLength) {
  StaffRig rig;
  BaseStaff& staff = rig.Build(StaffRig::Shipped(StaffKind::Wrench));
  staff.SetUpInHome();
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !staff.fixSoundPlayed.empty(); }, 2.0));
  engine::AudioSource* first = staff.fixSoundPlayed.front();
  staff.StopFix();  // no more swings
  // The manager takes the source back after the clip; by then the member has let it go,
  // so closing the station later cannot stop whatever the source plays next.
  ASSERT_TRUE(rig.driver.StepUntil([&] { return staff.fixSoundPlayed.empty(); }, 2.0));
  rig.driver.StepSeconds(0.1);
  engine::AudioSource* reused = rig.sounds->PlayAndReturnSingleSoundFx(staff.fixSound, false);
  ASSERT_EQ(reused, first);  // the pool hands the same source on
  staff.StopAllFixSound();
  EXPECT_TRUE(reused->IsPlaying());
}

TEST(Staff, OnlyTheHammerRingsOnceMoreWhenHisWorkAnimationEnds) {
  for (const StaffKind kind : {StaffKind::Hammer, StaffKind::Wrench}) {
    StaffRig rig;
    BaseStaff& staff = rig.Build(StaffRig::Shipped(kind));
    staff.SetUpInHome();
    rig.driver.StepSeconds(0.2);  // before the first blow of the swing
    const int before = rig.backend.PlayLog().CountOf("Work");
    staff.StopFix();
    EXPECT_EQ(rig.backend.PlayLog().CountOf("Work") - before, kind == StaffKind::Hammer ? 1 : 0)
        << game::StaffKindName(kind);
  }
}

TEST(Staff, WorkingAndDriftingFramesAllocateNothing) {
  StaffRig rig;
  StaffSceneValues values = StaffRig::Shipped(StaffKind::Weld);
  values.fixSound.clip = "NoSuchClip";  // plays (and sparks) silently: the manager hands back no source
  BaseStaff& staff = rig.Build(values);
  staff.SetUpInHome();
  rig.driver.StepSeconds(2.0);  // sparks and animations warmed up
  ASSERT_TRUE(rig.driver.StepUntil([&] { return staff.fixFx->IsPlaying(); }, 1.0));
  {
    testsupport::AllocationCounter counter;
    rig.driver.StepSeconds(3.0);
    EXPECT_EQ(counter.Count(), 0u) << "at work";
  }
  staff.MoveOutScreen();
  rig.parallax->currentSpeedMove = 1.0f;
  rig.driver.Step();
  {
    testsupport::AllocationCounter counter;
    rig.driver.StepSeconds(1.0);
    EXPECT_EQ(counter.Count(), 0u) << "drifting";
  }
}

// Members are built with the level and first come on in the middle of it:
// that first time (his hooks, his first animations, his first sparks) takes
// nothing from the heap either.
TEST(Staff, AMembersFirstTimeOnAndHisFirstSparksAllocateNothing) {
  StaffRig rig;
  StaffSceneValues values = StaffRig::Shipped(StaffKind::Weld);
  values.fixSound.clip = "NoSuchClip";  // silent: the sound manager's own sources are not his
  BaseStaff& staff = rig.Build(values);
  ASSERT_NE(staff.fixFx, nullptr);
  testsupport::AllocationCounter counter;
  staff.SetUpInHome();
  ASSERT_TRUE(rig.driver.StepUntil([&] { return staff.fixFx->IsPlaying(); }, 3.0));
  EXPECT_EQ(counter.Count(), 0u);
}

TEST(Staff, AtTheWaitingSpotHeWavesOrWithoutAWaveKeepsWalking) {
  for (const std::string wave : {"WaveHand", ""}) {
    StaffRig rig;
    StaffSceneValues values = StaffRig::Shipped(StaffKind::Hammer);
    values.waveHandAnim = wave;
    BaseStaff& staff = rig.Build(values);
    staff.SetUpInHome();
    rig.driver.StepSeconds(0.5);
    staff.LeaveFromTrain();
    EXPECT_FALSE(staff.IsFacingRight());  // off to the left
    ASSERT_TRUE(rig.driver.StepUntil([&] { return !staff.IsOnRoute(); }, 10.0));
    const engine::Vector3 p = staff.GetTransform().Position();
    EXPECT_LE(std::hypot(p.x - values.waitPos.x, p.y - values.waitPos.y), 1.0f + 1e-4f);
    EXPECT_TRUE(staff.IsFacingRight());
    EXPECT_EQ(staff.CurrentAnimation(), wave.empty() ? values.moveAnim : wave) << "wave \"" << wave << "\"";
  }
}

TEST(Staff, LeftBehindHeDriftsWithTheSceneryAndHidesPastTheLeftEdge) {
  StaffRig rig;
  BaseStaff& staff = rig.Build(StaffRig::Shipped(StaffKind::Hammer));
  staff.SetUpInHome();
  rig.driver.Step();
  const float x0 = staff.GetTransform().Position().x;
  staff.MoveOutScreen();
  rig.driver.StepSeconds(1.0);  // the train stands: so does he
  EXPECT_NEAR(staff.GetTransform().Position().x, x0, 1e-4f);
  rig.parallax->currentSpeedMove = 7.0f;
  rig.driver.StepSeconds(0.5);
  EXPECT_NEAR(staff.GetTransform().Position().x, x0 - 3.5f, 0.15f);
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !staff.Object().ActiveSelf(); }, 5.0));
  EXPECT_LT(staff.GetTransform().Position().x, -(game::Common::RightBorderX() + 1.0f));
  EXPECT_FALSE(staff.IsMoveToOutScreen());
  EXPECT_TRUE(staff.fixSoundPlayed.empty());
}

TEST(Staff, ALeaveCalledOnHisWayInTurnsHimBackWithoutWorking) {
  StaffRig rig;
  const StaffSceneValues values = StaffRig::Shipped(StaffKind::FireFight);
  BaseStaff& staff = rig.Build(values);
  staff.SetUpStartInfo();
  rig.driver.StepSeconds(0.6);
  ASSERT_TRUE(staff.IsOnRoute());
  staff.LeaveFromTrain();
  ASSERT_TRUE(rig.driver.StepUntil([&] { return !staff.IsOnRoute(); }, 10.0));
  EXPECT_NE(staff.CurrentAnimation(), values.fixAnim);
  const engine::Vector3 p = staff.GetTransform().Position();
  EXPECT_LE(std::hypot(p.x - values.waitPos.x, p.y - values.waitPos.y), 1.0f + 1e-4f);
}

}  // namespace
