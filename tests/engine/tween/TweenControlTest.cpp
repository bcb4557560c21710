// Control of running tweens: pause / play / kill by id, object and handle, destroyed targets,
// killing from inside callbacks, and slot recycling.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace engine {
namespace {

using TweenControlTest = testing::TweenSceneTest;

// Pausing keeps a tween active but not playing, and its clock stands still. The four paused frames
// would be enough to finish the 1 s move, yet x stays at 5 and one frame after Play brings it to
// 7.5. Kill returns how many tweens it ended, and a plain kill reports on-kill but not
// on-complete, leaving x where it stopped.
TEST_F(TweenControlTest, PauseFreezesByIdAndPlayResumesFromThere) {
  int kills = 0;
  int completes = 0;
  tweens.MoveX(transform, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetId("slide")
      .OnKill([&] { ++kills; })
      .OnComplete([&] { ++completes; });
  driver.Step(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);

  tweens.Pause("slide");
  EXPECT_TRUE(tweens.IsActive("slide"));
  EXPECT_FALSE(tweens.IsPlaying("slide"));
  driver.Step(4);
  EXPECT_FLOAT_EQ(X(), 5.0f);

  tweens.Play("slide");
  EXPECT_TRUE(tweens.IsPlaying("slide"));
  driver.Step();
  EXPECT_FLOAT_EQ(X(), 7.5f);

  EXPECT_EQ(tweens.Kill(""), 0);  // an empty id names nothing
  EXPECT_EQ(tweens.Kill("slide"), 1);
  EXPECT_FALSE(tweens.IsActive("slide"));
  driver.Step(4);
  EXPECT_FLOAT_EQ(X(), 7.5f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenControlTest, KillWithCompleteJumpsToTheEndThenReportsCompleteAndKill) {
  std::vector<std::string> log;
  tweens.MoveX(transform, 10.0f, 1.0f)
      .SetId("slide")
      .OnComplete([&] { log.push_back("complete " + std::to_string(X())); })
      .OnKill([&] { log.push_back("kill"); });
  driver.Step();
  EXPECT_EQ(tweens.Kill("slide", true), 1);
  EXPECT_EQ(X(), 10.0f);
  // The complete entry records x as the callback saw it, so the end value must be written before
  // on-complete runs, and on-kill must follow it.
  EXPECT_EQ(log, (std::vector<std::string>{"complete 10.000000", "kill"}));
}

TEST_F(TweenControlTest, ByTargetCallsTouchOnlyThatObjectsTweens) {
  SceneObject& other = scene.CreateObject("other");
  tweens.MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
  tweens.Scale(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
  tweens.MoveX(other.GetTransform(), 10.0f, 1.0f).SetEase(Ease::Linear);
  driver.Step();
  tweens.Pause(object);
  EXPECT_TRUE(tweens.IsActive(object));
  EXPECT_FALSE(tweens.IsPlaying(object));
  EXPECT_TRUE(tweens.IsPlaying(other));
  driver.Step();
  EXPECT_FLOAT_EQ(X(), 2.5f);
  // The other object's move was never paused, so it has two frames behind it while x here has one.
  EXPECT_FLOAT_EQ(other.GetTransform().Position().x, 5.0f);
  tweens.Play(object);
  driver.Step();
  EXPECT_FLOAT_EQ(X(), 5.0f);
  // Both the move and the scale belong to this object, so the count is 2.
  EXPECT_EQ(tweens.Kill(object), 2);
  EXPECT_FALSE(tweens.IsActive(object));
  EXPECT_TRUE(tweens.IsActive(other));
}

TEST_F(TweenControlTest, HandlePauseAndPlayMatchTheManagerCalls) {
  const Tween tween = tweens.FloatValue(0.0f, 1.0f, 1.0f, [](float) {});
  tween.Pause();
  driver.Step(3);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  // The paused frames did not count, so the tween needs all four frames of its 1 s after Play.
  driver.Step(4);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControlTest, DestroyedTargetKillsItsTweensWithoutCallbacks) {
  // A child of the object, so destroying the object takes it along and its rotation has to end as
  // well.
  SceneObject& child = scene.CreateObject("wheel", &object);
  int calls = 0;
  const Tween own = tweens.MoveX(transform, 10.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  const Tween childs = tweens.Rotate(child.GetTransform(), {0.0f, 0.0f, 90.0f}, 1.0f).OnKill([&] { ++calls; });
  const Tween unrelated = tweens.FloatValue(0.0f, 1.0f, 5.0f, [](float) {});
  driver.Step();
  scene.Destroy(object);
  driver.Step();  // destroyed at the end of this frame
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(childs.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  // Shared by the on-complete and on-kill callbacks of both tweens, so a single call from either
  // would show here.
  EXPECT_EQ(calls, 0);
  driver.Step(8);
}

TEST_F(TweenControlTest, SequenceOutlivesAChildWhoseTargetWasDestroyed) {
  SceneObject& doomed = scene.CreateObject("doomed");
  const Tween lost = tweens.MoveX(doomed.GetTransform(), 10.0f, 1.0f);
  const Sequence seq =
      tweens.CreateSequence().Append(lost).Join(tweens.MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear));
  driver.Step();
  scene.Destroy(doomed);
  driver.Step();
  EXPECT_FALSE(lost.IsActive());
  EXPECT_TRUE(seq.IsActive());
  // Losing one child neither stops the sequence nor shortens it: these two frames bring it to 1 s,
  // where the remaining move lands on 10 and the sequence completes.
  driver.Step(2);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenControlTest, TweensOnInactiveObjectsKeepRunning) {
  tweens.MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
  // Deactivating the object does not pause its tweens; x still reaches 5 after two frames.
  object.SetActive(false);
  driver.Step(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(TweenControlTest, TweenKillingItselfFromOnUpdateStopsAtOnce) {
  int updates = 0;
  int kills = 0;
  int completes = 0;
  // Declared before the tween is made because the callback captures it by reference; it holds the
  // real handle by the time the first step runs on-update.
  Tween self;
  self = tweens.MoveX(transform, 10.0f, 1.0f)
             .SetEase(Ease::Linear)
             .OnUpdate([&] {
               if (++updates == 2) {
                 self.Kill();
                 self.Kill();  // twice: still one on-kill
               }
             })
             .OnKill([&] { ++kills; })
             .OnComplete([&] { ++completes; });
  // Six frames are more than the move's four, so a kill that did not take effect would show up as
  // a completion.
  driver.Step(6);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);
  // On-update runs after the value is written, so x keeps the second frame's 5.
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(TweenControlTest, TweenCompletingItselfFromOnUpdateEndsOnTheEndValue) {
  int completes = 0;
  int kills = 0;
  Tween self;
  self = tweens.MoveX(transform, 10.0f, 1.0f)
             .OnUpdate([&] { self.Kill(true); })
             .OnComplete([&] { ++completes; })
             .OnKill([&] { ++kills; });
  // Three frames make 0.75 s, short of the natural end, so the one completion can only come from
  // the kill inside on-update.
  driver.Step(3);
  EXPECT_EQ(X(), 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenControlTest, OnCompleteCanKillOthersAndStartNewTweens) {
  float fresh = -1.0f;
  int othersUpdates = 0;
  tweens.FloatValue(0.0f, 1.0f, 0.25f, [](float) {}).OnComplete([&] {
    tweens.Kill("other");
    // Started while the manager is still updating this frame, so it gets its first update on the
    // next one: fresh stays at -1 and then becomes 0.25.
    tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float v) { fresh = v; }).SetEase(Ease::Linear);
  });
  const Tween other = tweens.FloatValue(0.0f, 1.0f, 5.0f, [&](float) { ++othersUpdates; }).SetId("other");
  driver.Step();
  // "other" comes later in the update order and was killed before its turn.
  EXPECT_EQ(othersUpdates, 0);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(fresh, -1.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(fresh, 0.25f);
}

TEST_F(TweenControlTest, KillAllFromInsideACallbackIsSafe) {
  int laterUpdates = 0;
  int kills = 0;
  tweens.FloatValue(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { tweens.KillAll(); }).OnKill([&] { ++kills; });
  tweens.FloatValue(0.0f, 1.0f, 1.0f, [&](float) { ++laterUpdates; }).OnKill([&] { ++kills; });
  driver.Step(3);
  EXPECT_EQ(laterUpdates, 0);
  // The tween that calls KillAll is killed too, so both on-kill callbacks run, while the second
  // tween never gets to write a value.
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenControlTest, SequenceCallbackKillingTheSequenceStopsWhatFollows) {
  bool nextStarted = false;
  Sequence seq;
  seq = tweens.CreateSequence()
            .AppendInterval(0.25f)
            .AppendCallback([&] { seq.Kill(); })
            .Append(tweens.MoveX(transform, 10.0f, 0.5f).OnStart([&] { nextStarted = true; }));
  driver.Step(4);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(nextStarted);
  EXPECT_EQ(X(), 0.0f);
}

TEST_F(TweenControlTest, RecycledSlotsKeepThePoolSteadyAndOldHandlesInert) {
  const std::size_t poolSize = tweens.PoolSize();
  Tween first;
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 30; ++i) {
      // Each tween lasts exactly one frame, so 30 are alive at a time and 1500 are made in all;
      // unless finished slots are used again, the pool has to grow.
      const Tween t = tweens.MoveX(transform, static_cast<float>(i), 0.25f).SetId("burst");
      if (round == 0 && i == 0) {
        first = t;
      }
    }
    driver.Step();
  }
  EXPECT_EQ(tweens.PoolSize(), poolSize);
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // The first tween's slot now holds another tween: the old handle must not reach it.
  const Tween current = tweens.FloatValue(0.0f, 1.0f, 1.0f, [](float) {});
  EXPECT_FALSE(first.IsActive());
  // Calls through the old handle must do nothing, so the tween that was started last keeps
  // playing.
  first.Kill();
  first.Pause();
  EXPECT_TRUE(current.IsPlaying());
}

}  // namespace
}  // namespace engine
