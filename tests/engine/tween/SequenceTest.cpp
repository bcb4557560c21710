// Sequences: placement of children and callbacks, the frame each one fires on, loops, kill and pause.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace engine {
namespace {

// Builds sequences out of tweens, intervals and callbacks, steps the driver in quarter-second
// frames, and checks both the values written and the order of events. Once a tween is added to a
// sequence, the sequence drives it: it starts, loops, pauses and dies with its parent. Times are
// multiples of a frame in most tests, so events often fall exactly on a frame's end and must fire
// on that frame, not the next.
class SequenceTest : public testing::TweenSceneTest {
 protected:
  std::vector<std::string> log;

  TweenCallback Note(const char* what) {
    // Frames() still counts only the finished frames while a step is running, so 1 is added to
    // name the current one. The text is kept as a bare pointer until the callback fires, which is
    // fine for string literals but not for a temporary string.
    return [this, what] { log.push_back(std::to_string(driver.Frames() + 1) + " " + what); };
  }
};

TEST_F(SequenceTest, ChildrenAndCallbacksRunInTimeOrderOnTheRightFrame) {
  float a = -1.0f;
  float b = -1.0f;
  float c = -1.0f;
  const Tween ta = tweens.FloatValue(0.0f, 1.0f, 0.5f, [&](float v) { a = v; })
                       .SetEase(Ease::Linear)
                       .OnStart(Note("a start"))
                       .OnComplete(Note("a complete"));
  const Tween tb = tweens.FloatValue(0.0f, 1.0f, 0.5f, [&](float v) { b = v; })
                       .SetEase(Ease::Linear)
                       .OnStart(Note("b start"))
                       .OnComplete(Note("b complete"));
  const Tween tc = tweens.FloatValue(0.0f, 2.0f, 0.25f, [&](float v) { c = v; })
                       .SetEase(Ease::Linear)
                       .OnStart(Note("c start"))
                       .OnComplete(Note("c complete"));
  const Tween td = tweens.FloatValue(0.0f, 1.0f, 0.25f, [](float) {})
                       .OnStart(Note("d start"))
                       .OnComplete(Note("d complete"));
  // a [0, 0.5], gap to 0.75, callback at 0.75, b [0.75, 1.25] with c joined, d inserted at 0.5.
  const Sequence seq = tweens.CreateSequence()
                           .Append(ta)
                           .AppendInterval(0.25f)
                           .AppendCallback(Note("cb"))
                           .Append(tb)
                           .Join(tc)
                           .InsertCallback(0.25f, Note("inserted cb"))
                           .Insert(0.5f, td)
                           .OnStart(Note("seq start"))
                           .OnComplete(Note("seq complete"))
                           .OnKill(Note("seq kill"));
  // Only the appended parts add up: 0.5 + 0.25 + 0.5. The joined c ends at 1.0 and the inserted d
  // at 0.75, so neither makes the sequence longer.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);  // the children are the sequence's

  driver.Step();
  EXPECT_FLOAT_EQ(a, 0.5f);
  driver.Step(3);
  // Four frames make 1.0 s: b began at 0.75 and is halfway through, while c began with it, lasts
  // 0.25 and is already at its end value.
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 2.0f);
  driver.Step();
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(tb.IsActive());
  // Two frames past the end, to show that nothing is logged after the kill.
  driver.Step(2);
  // Events within a frame follow their time on the sequence, then the order they were added. At
  // 0.75 s d completes first, then cb runs before b and c start, although all four share frame 3.
  // At the end the last child completes before the sequence does, and the sequence's kill comes
  // last.
  EXPECT_EQ(log, (std::vector<std::string>{"1 seq start", "1 a start", "1 inserted cb", "2 a complete",
                                           "2 d start", "3 d complete", "3 cb", "3 b start", "3 c start",
                                           "4 c complete", "5 b complete", "5 seq complete", "5 seq kill"}));
}

struct SequenceLoopCase {
  const char* name;
  LoopType type;
  std::vector<std::pair<int, float>> samples;  // frame, x
  float endX;
};

// Two moves of the same x, 0 -> 5 then -> 10, one second each, played twice.
const SequenceLoopCase kSequenceLoops[] = {
    {"yoyo", LoopType::Yoyo, {{2, 2.5f}, {6, 7.5f}, {9, 8.75f}, {10, 7.5f}, {12, 5.0f}, {14, 2.5f}}, 0.0f},
    {"restart", LoopType::Restart, {{2, 2.5f}, {6, 7.5f}, {8, 0.0f}, {10, 2.5f}, {14, 7.5f}}, 10.0f},
};

TEST_F(SequenceTest, LoopsReplayChildrenForwardsOrBackwards) {
  // Sixteen frames cover two loops of 2 s. In the yoyo case frame 9 is 0.25 s into the way back,
  // which mirrors to 1.75 s: three quarters through the second move, or 5 + 5 * 0.75 = 8.75. In
  // the restart case frame 8 falls on the loop boundary and already shows the new loop's 0.
  for (const SequenceLoopCase& c : kSequenceLoops) {
    transform.SetPosition({0.0f, 0.0f, 0.0f});
    int starts = 0;
    int stepCompletes = 0;
    const Sequence seq = tweens.CreateSequence()
                             .Append(tweens.MoveX(transform, 5.0f, 1.0f).SetEase(Ease::Linear))
                             .Append(tweens.MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear))
                             .SetLoops(2, c.type)
                             .OnStart([&] { ++starts; })
                             .OnStepComplete([&] { ++stepCompletes; });
    for (int frame = 1; frame <= 16; ++frame) {
      driver.Step();
      for (const auto& [at, x] : c.samples) {
        if (at == frame) {
          EXPECT_FLOAT_EQ(X(), x) << c.name << " frame " << frame;
        }
      }
    }
    EXPECT_EQ(X(), c.endX) << c.name;
    EXPECT_FALSE(seq.IsActive()) << c.name;
    // The sequence starts once however many loops it plays, while the step callback runs at the
    // end of each loop, the last one included.
    EXPECT_EQ(starts, 1) << c.name;
    EXPECT_EQ(stepCompletes, 2) << c.name;
  }
}

TEST_F(SequenceTest, AFrameRewindingPastSeveralChildrenLeavesTheEarliestStart) {
  // Both moves are shorter than a frame, so the last frame takes both back at once.
  tweens.CreateSequence()
      .Append(tweens.MoveX(transform, 5.0f, 0.125f))
      .Append(tweens.MoveX(transform, 10.0f, 0.125f))
      .SetLoops(2, LoopType::Yoyo);
  // This frame plays the whole first loop, 0 to 5 to 10, in one go.
  driver.Step();
  EXPECT_EQ(X(), 10.0f);
  driver.Step();
  // The children must be rewound last to first: the second move puts x back to 5, then the first
  // puts it back to 0. In the opposite order x would be left at 5.
  EXPECT_EQ(X(), 0.0f);
}

TEST_F(SequenceTest, ChildCallbacksRunAgainOnEveryForwardLoop) {
  int childStarts = 0;
  int childCompletes = 0;
  int callbacks = 0;
  tweens.CreateSequence()
      .Append(tweens.FloatValue(0.0f, 1.0f, 0.5f, [](float) {})
                  .OnStart([&] { ++childStarts; })
                  .OnComplete([&] { ++childCompletes; }))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(3, LoopType::Yoyo);
  // Three loops of 0.5 s need only 6 frames; the other 6 show that the counts stay put once the
  // sequence is over.
  driver.Step(12);
  // Loops 1 and 3 play forwards; the backward loop only rewinds the values.
  EXPECT_EQ(childStarts, 2);
  EXPECT_EQ(childCompletes, 2);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsChildren) {
  int childKills = 0;
  int childCompletes = 0;
  const Tween child = tweens.MoveX(transform, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .OnKill([&] { ++childKills; })
                          .OnComplete([&] { ++childCompletes; });
  const Sequence seq = tweens.CreateSequence().Append(child);
  driver.Step(2);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  seq.Kill();
  EXPECT_FALSE(child.IsActive());
  EXPECT_EQ(childKills, 1);
  driver.Step(4);
  // The kill leaves x where it was: four more frames neither finish the move nor take it back to
  // 0.
  EXPECT_FLOAT_EQ(X(), 5.0f);
  EXPECT_EQ(childCompletes, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillWithCompletePlaysEverythingLeftToTheEnd) {
  bool called = false;
  bool completed = false;
  const Sequence seq = tweens.CreateSequence()
                           .Append(tweens.MoveX(transform, 10.0f, 1.0f))
                           .AppendCallback([&] { called = true; })
                           .Append(tweens.MoveY(transform, 3.0f, 1.0f))
                           .OnComplete([&] { completed = true; });
  driver.Step();
  // The first move is only part of the way and the second has not started, so completing has to
  // finish one, run the callback between them and play the other in full.
  seq.Kill(true);
  EXPECT_EQ(transform.Position(), (Vector3{10.0f, 3.0f, 0.0f}));
  EXPECT_TRUE(called);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  const Sequence inner = tweens.CreateSequence()
                             .Append(tweens.MoveX(transform, 2.0f, 0.5f).SetEase(Ease::Linear))
                             .Append(tweens.MoveX(transform, 4.0f, 0.5f).SetEase(Ease::Linear));
  const Sequence outer =
      tweens.CreateSequence().Append(tweens.MoveY(transform, 1.0f, 0.5f).SetEase(Ease::Linear)).Append(inner);
  // The inner sequence counts as one child of 1 s, added after the 0.5 s move.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  driver.Step(3);
  // At 0.75 s the y move is done and the inner sequence is 0.25 s in, halfway through its first
  // move from 0 to 2.
  EXPECT_EQ(transform.Position(), (Vector3{1.0f, 1.0f, 0.0f}));
  driver.Step(3);
  EXPECT_EQ(transform.Position(), (Vector3{4.0f, 1.0f, 0.0f}));
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, PausedSequenceFreezesItsChildren) {
  tweens.CreateSequence().Append(tweens.MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear)).SetId("intro");
  driver.Step();
  // Only the sequence carries the id; the move has none, so it stands still because its parent no
  // longer advances it.
  tweens.Pause("intro");
  driver.Step(3);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  tweens.Play("intro");
  driver.Step();
  // The three paused frames are not caught up on resuming: x goes from 2.5 to 5, one frame's
  // worth.
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(SequenceTest, AddingToASequenceThatAlreadyPlaysIsRefused) {
  const Sequence seq = tweens.CreateSequence().AppendInterval(1.0f);
  // The first step starts the sequence, and from then on its list of children is closed.
  driver.Step();
  const Tween late = tweens.MoveX(transform, 10.0f, 0.5f).SetEase(Ease::Linear);
  seq.Append(late);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(X(), 5.0f);  // runs on its own instead, from the next frame
}

}  // namespace
}  // namespace engine
