// Many skeletons looping with events, attacking, queueing, mixing out and
// reacting from callbacks: once warmed up, frames allocate nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/UiAnimator.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "support/AllocationCounter.h"

namespace engine {
namespace {

using testing::Anim;
using testing::Skeleton;

// An enemy-like driver of its skeleton: walks, attacks now and then on the
// overlay track, reacts to its events and to its completion.
class Attacker : public Component {
 public:
  SkeletonAnimation* skeleton = nullptr;
  int hits = 0;
  int steps = 0;

 protected:
  void OnStart() override {
    skeleton->State().AddEventListener([this](TrackEntry&, const EventData& event) {
      if (event.name == "Attack") {
        ++hits;
      } else {
        ++steps;
      }
    });
    skeleton->SetAnimation(0, "Move", true);
  }

  void OnUpdate() override {
    const auto frame = GetScene().GetTime().FrameCount() + Object().GetInstanceID();
    if (frame % 23 == 0) {
      TrackEntry* attack = skeleton->SetAnimation(1, "Attack", false);
      attack->onComplete = [this](TrackEntry&) { skeleton->State().SetEmptyAnimation(1, 0.2f); };
    }
    if (frame % 97 == 0) {
      TrackEntry* hit = skeleton->SetAnimation(0, "Hit", false);
      hit->onEnd = [this](TrackEntry&) { ++steps; };
      skeleton->AddAnimation(0, "Move", true);
    }
    if (frame % 151 == 0) {
      skeleton->SetAnimation(0, "Missing", false);  // logged once, then just a zero-length play
      skeleton->AddAnimation(0, "Move", true);
    }
  }
};

TEST(AnimAllocationTest, SteadyFramesOfManySkeletonsDoNotAllocate) {
  Scene scene;
  HeadlessDriver driver(scene);
  const auto data = Skeleton("SpiderCreep1", {Anim("Move", 0.6f, {{"SoundFoot1", 0.15f}, {"SoundFoot2", 0.45f}}),
                                              Anim("Attack", 0.5f, {{"Attack", 0.25f}}), Anim("Hit", 0.3f)});
  std::vector<Attacker*> attackers;
  for (int i = 0; i < 128; ++i) {
    SceneObject& object = scene.CreateObject("enemy");
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    skeleton.SetSkeletonData(data);
    skeleton.Initialize();
    auto& attacker = object.AddComponent<Attacker>();
    attacker.skeleton = &skeleton;
    attackers.push_back(&attacker);
  }
  auto& popup = scene.CreateObject("popup").AddComponent<UiAnimator>();
  popup.SetClips({{"Active", 0.3f, false}, {"Deactive", 0.25f, false}});
  popup.onComplete = [&popup](std::string_view state) { popup.Play(state == "Active" ? "Deactive" : "Active"); };
  popup.Play("Active");

  driver.Step(600);  // warm up every pool: entries, listener slots, the unknown name
  testsupport::AllocationCounter counter;
  driver.Step(1200);
  EXPECT_EQ(counter.Count(), 0u);
  int hits = 0;
  for (const Attacker* attacker : attackers) {
    hits += attacker->hits;
  }
  EXPECT_GT(hits, 0);
}

// A pooled copy built ahead of play sets its first animations, queues one and
// listens to its events when it is first brought out: none of that allocates.
TEST(AnimAllocationTest, AFreshSkeletonsFirstAnimationsAndListenersDoNotAllocate) {
  Scene scene;
  const auto data = Skeleton("SpiderCreep1", {Anim("Move", 0.6f, {{"SoundFoot1", 0.15f}}), Anim("Attack", 0.5f)});
  SceneObject& object = scene.CreateObject("enemy");
  auto& skeleton = object.AddComponent<SkeletonAnimation>();
  skeleton.SetSkeletonData(data);
  skeleton.Initialize();
  int events = 0;
  testsupport::AllocationCounter counter;
  skeleton.State().AddEventListener([&events](TrackEntry&, const EventData&) { ++events; });
  skeleton.State().AddCompleteListener([](TrackEntry&) {});
  skeleton.SetAnimation(0, "Attack", false);
  skeleton.AddAnimation(0, "Move", true);
  skeleton.State().Update(0.7f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(skeleton.CurrentAnimationName(0), "Move");
}

// The most a skeleton of the game holds at once: an entry mixing out under
// the track's empty entry with another queued after it. Setting a new
// animation over all that takes its entry before the old chain is let go;
// a fresh state has room for it.
TEST(AnimAllocationTest, SettingOverAFullChainOnAFreshSkeletonDoesNotAllocate) {
  AnimationState state(Skeleton("SpiderCreep2", {Anim("Move", 0.6f), Anim("Attack", 0.5f), Anim("Death", 0.4f)}));
  testsupport::AllocationCounter counter;
  state.SetAnimation(0, "Move", true);
  state.Update(0.1f);
  state.SetEmptyAnimation(0, 0.3f);
  state.AddAnimation(0, "Attack", false);
  state.SetAnimation(0, "Death", false);
  state.Update(0.1f);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(state.CurrentAnimationName(0), "Death");
}

}  // namespace
}  // namespace engine
