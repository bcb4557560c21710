// Track timing of the animation state: hand-overs, loops, events, time
// scales, ends, unknown names and callbacks that change the state they run in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/AnimTestSupport.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using testing::Anim;
using testing::Recorder;
using testing::Skeleton;
using Lines = std::vector<std::string>;

// The queued entry has no delay, so it is due when Attack ends at 1.0. The updates add up to 1.25,
// which leaves 0.25 for Walk. Losing that remainder would make a chain of animations drift behind
// the clock.
TEST(AnimationStateTest, QueuedEntryTakesOverAtTheEndWithTheOvershoot) {
  AnimationState state(Skeleton("Enemy", {Anim("Attack", 1.0f), Anim("Walk", 2.0f, {{"StepA", 0.0f}, {"StepB", 0.5f}})}));
  Recorder log(state);
  state.SetAnimation(0, "Attack", false);
  state.AddAnimation(0, "Walk", true);

  state.Update(0.75f);
  EXPECT_EQ(log.Take(), (Lines{"start Attack"}));
  state.Update(0.5f);
  // The order is a contract: the old entry completes and ends before the new one starts, and an
  // event at time 0 follows its own entry's start.
  EXPECT_EQ(log.Take(), (Lines{"complete Attack", "end Attack", "start Walk", "event Walk StepA"}));
  ASSERT_EQ(state.CurrentAnimationName(0), "Walk");
  EXPECT_DOUBLE_EQ(state.GetCurrent(0)->TrackTime(), 0.25);
  // An event whose time equals the new track time belongs to this update, not to the next one.
  state.Update(0.25f);  // reaches 0.5 exactly
  EXPECT_EQ(log.Take(), (Lines{"event Walk StepB"}));
}

// With no delay given, a queued entry waits for the end of the current loop, not for the moment of
// the call. Queued at 1.5 into a loop of length 1.0, Stop is due at 2.0; the track then reaches
// 2.25, so Stop stands at 0.25.
TEST(AnimationStateTest, LoopingEntryFinishesTheLoopItIsInBeforeTheQueuedOne) {
  AnimationState state(Skeleton("Train", {Anim("Run", 1.0f, {{"Puff", 0.0f}}), Anim("Stop", 0.5f)}));
  Recorder log(state);
  state.SetAnimation(0, "Run", true);
  state.Update(1.5f);
  EXPECT_EQ(log.Take(), (Lines{"start Run", "event Run Puff", "complete Run", "event Run Puff"}));

  TrackEntry* stop = state.AddAnimation(0, "Stop", false);
  EXPECT_DOUBLE_EQ(stop->StartTrigger(), 2.0);
  state.Update(0.25f);
  EXPECT_EQ(state.CurrentAnimationName(0), "Run");
  state.Update(0.5f);
  // The loop that would start at 2.0 never plays, so its Puff never comes.
  EXPECT_EQ(log.Take(), (Lines{"complete Run", "end Run", "start Stop"}));
  EXPECT_EQ(state.GetCurrent(0), stop);
  EXPECT_DOUBLE_EQ(stop->TrackTime(), 0.25);
}

// However the frames fall, a chain of queued entries loses no time: after a
// total of T seconds the track stands exactly where arithmetic puts it.
class ChainTimingTest : public ::testing::TestWithParam<double> {};

// Shoot covers 0 to 0.5, Recoil 0.5 to 1.25 and Idle the rest. A frame of 1.3 crosses both
// hand-overs in its first update and must leave Idle at 0.05.
TEST_P(ChainTimingTest, NoTimeIsLostAcrossHandOvers) {
  AnimationState state(Skeleton("Gun", {Anim("Shoot", 0.5f), Anim("Recoil", 0.75f), Anim("Idle", 1.0f)}));
  state.SetAnimation(0, "Shoot", false);
  state.AddAnimation(0, "Recoil", false);
  state.AddAnimation(0, "Idle", true);
  const double frame = GetParam();
  double total = 0.0;
  for (int i = 0; i < 40; ++i) {
    state.Update(static_cast<float>(frame));
    // Adds the same float-rounded frame that Update received; summing the double would let the
    // expected time drift from the track's over 40 steps.
    total += static_cast<float>(frame);
    const TrackEntry* current = state.GetCurrent(0);
    ASSERT_NE(current, nullptr);
    // The comparisons are strict because a total of exactly 0.5, reached with frames of 0.25,
    // already belongs to Recoil at time 0.
    if (total < 0.5) {
      EXPECT_EQ(current->AnimationName(), "Shoot");
      EXPECT_NEAR(current->TrackTime(), total, 1e-4);
    } else if (total < 1.25) {
      EXPECT_EQ(current->AnimationName(), "Recoil");
      EXPECT_NEAR(current->TrackTime(), total - 0.5, 1e-4);
    } else {
      EXPECT_EQ(current->AnimationName(), "Idle");
      // Idle is only 1.0 long but loops, and its track time keeps growing past that length instead
      // of wrapping.
      EXPECT_NEAR(current->TrackTime(), total - 1.25, 1e-4);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, ChainTimingTest, ::testing::Values(1.0 / 60.0, 0.1, 0.25, 0.3, 0.7, 1.3));

// One update of 1.0 holds four loops of 0.25. An event at the very end of a loop comes before that
// loop's completion, and the event at time 0 of the next loop comes after it.
TEST(AnimationStateTest, LoopingCompletesEveryLoopEvenWithinOneStep) {
  AnimationState state(Skeleton("Wheel", {Anim("Spin", 0.25f, {{"Top", 0.0f}, {"Mid", 0.125f}, {"End", 0.25f}})}));
  Recorder log(state);
  TrackEntry* spin = state.SetAnimation(0, "Spin", true);
  int entryCompletes = 0;
  spin->onComplete = [&entryCompletes](TrackEntry&) { ++entryCompletes; };

  state.Update(1.0f);
  // Top is listed once here for the first loop and then at the end of each round, since reaching
  // 1.0 exactly also opens the fifth loop.
  Lines expected{"start Spin", "event Spin Top"};
  for (int loop = 0; loop < 4; ++loop) {
    expected.insert(expected.end(), {"event Spin Mid", "event Spin End", "complete Spin", "event Spin Top"});
  }
  EXPECT_EQ(log.Take(), expected);
  EXPECT_EQ(entryCompletes, 4);
  EXPECT_EQ(spin->CompletedLoops(), 4);
  state.Update(0.125f);
  EXPECT_EQ(log.Take(), (Lines{"event Spin Mid"}));
}

// Footsteps must alternate and be counted exactly, whether a frame is a
// sliver of a step or spans several loops.
struct FrameSequence {
  // Becomes the suffix of the generated test's name, so it has to be unique and made of characters
  // gtest accepts there.
  const char* name;
  // One round of frame lengths in seconds; the test plays the round eight times.
  std::vector<float> frames;
};

class EventCrossingTest : public ::testing::TestWithParam<FrameSequence> {};

// Checks order and number separately: the steps must alternate starting with SoundFoot1, and each
// foot's total must match the count computed from the elapsed time.
TEST_P(EventCrossingTest, EachEventFiresOncePerCrossingInTimeOrder) {
  AnimationState state(Skeleton("Walker", {Anim("Walk", 0.6f, {{"SoundFoot1", 0.15f}, {"SoundFoot2", 0.45f}})}));
  std::vector<std::string> steps;
  state.AddEventListener([&steps](TrackEntry&, const EventData& event) { steps.push_back(event.name); });
  state.SetAnimation(0, "Walk", true);
  double total = 0.0;
  for (int round = 0; round < 8; ++round) {
    for (const float frame : GetParam().frames) {
      state.Update(frame);
      total += frame;
    }
  }
  // Widened from the float length so that the division uses the same rounded value as the
  // animation, not the double 0.6.
  const double duration = 0.6f;
  // The first crossing happens at the event's own time and one more follows per full duration. For
  // Quarters the total is 8.0: (8.0 - 0.15) / 0.6 is 13.08, giving 14 for the first foot, and (8.0
  // - 0.45) / 0.6 is 12.58, giving 13 for the second.
  auto crossings = [&](float at) { return static_cast<std::size_t>(std::floor((total - at) / duration)) + 1; };
  std::size_t foot1 = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_EQ(steps[i], i % 2 == 0 ? "SoundFoot1" : "SoundFoot2") << "step " << i;
    foot1 += steps[i] == "SoundFoot1" ? 1 : 0;
  }
  EXPECT_EQ(foot1, crossings(0.15f));
  EXPECT_EQ(steps.size() - foot1, crossings(0.45f));
}

// ExactlyOnEvents stops on 0.15, 0.45 and the loop end at 0.6, where an event could be doubled or
// dropped. SeveralLoops crosses three loop ends in its first frame, and Ragged includes a
// zero-length frame that must not repeat anything.
INSTANTIATE_TEST_SUITE_P(
    Frames, EventCrossingTest,
    ::testing::Values(FrameSequence{"Sixtieths", std::vector<float>(30, 1.0f / 60.0f)},
                      FrameSequence{"Quarters", {0.25f, 0.25f, 0.25f, 0.25f}},
                      FrameSequence{"ExactlyOnEvents", {0.15f, 0.3f, 0.15f}},
                      FrameSequence{"SeveralLoops", {1.9f, 2.45f}},
                      FrameSequence{"Ragged", {0.013f, 0.77f, 0.002f, 1.31f, 0.4f, 0.0f, 0.05f}}),
    [](const ::testing::TestParamInfo<FrameSequence>& info) { return std::string(info.param.name); });

// A step of zero still delivers the start and the event at 0. The later updates show that this
// event is not repeated, neither by another zero step nor by the first real movement.
TEST(AnimationStateTest, EventsAtZeroFireOnStartEvenWhenFrozen) {
  AnimationState state(Skeleton("Gun", {Anim("Fire", 0.3f, {{"Fire", 0.0f}})}));
  Recorder log(state);
  state.SetAnimation(0, "Fire", false);
  state.Update(0.0f);
  EXPECT_EQ(log.Take(), (Lines{"start Fire", "event Fire Fire"}));
  state.Update(0.0f);
  state.Update(0.1f);
  EXPECT_EQ(log.Take(), Lines{});
}

// The scale multiplies the step for one entry: 0.5 seconds at half speed moves Hit to 0.25, while
// Walk on the other track gets the full 0.5. At scale 0 even ten seconds leave Hit where it was
// and incomplete.
TEST(AnimationStateTest, EntryTimeScaleSlowsOnlyItsEntry) {
  AnimationState state(Skeleton("Boss", {Anim("Walk", 1.0f), Anim("Hit", 1.0f)}));
  TrackEntry* walk = state.SetAnimation(0, "Walk", true);
  TrackEntry* hit = state.SetAnimation(1, "Hit", false);
  hit->SetTimeScale(0.5f);
  state.Update(0.5f);
  EXPECT_DOUBLE_EQ(walk->TrackTime(), 0.5);
  EXPECT_DOUBLE_EQ(hit->TrackTime(), 0.25);
  hit->SetTimeScale(0.0f);
  state.Update(10.0f);
  EXPECT_DOUBLE_EQ(hit->TrackTime(), 0.25);
  EXPECT_FALSE(hit->IsComplete());
}

TEST(AnimationStateTest, EndRunsOnceWhenAnEntryIsReplacedOrCleared) {
  AnimationState state(Skeleton("Train", {Anim("Idle", 1.0f), Anim("Move", 1.0f), Anim("Hit", 0.5f)}));
  std::vector<std::string> ended;
  // Entry callbacks belong to a single play, so each new entry has to be given its own recorder.
  auto track = [&ended](TrackEntry* entry) {
    entry->onEnd = [&ended](TrackEntry& e) { ended.push_back(e.AnimationName()); };
  };
  track(state.SetAnimation(0, "Idle", true));
  track(state.SetAnimation(0, "Move", true));
  EXPECT_EQ(ended, (Lines{"Idle"}));  // at once, not on the next update

  track(state.AddAnimation(0, "Hit", false));
  state.ClearTrack(0);
  // Hit was still waiting in the queue and never played, yet it gets its end too, after the
  // current entry's. Cleanup hung on onEnd can therefore run without a start before it.
  EXPECT_EQ(ended, (Lines{"Idle", "Move", "Hit"}));  // the queue goes with it
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.CurrentAnimationName(0), "");

  track(state.SetAnimation(0, "Idle", true));
  track(state.SetAnimation(1, "Hit", false));
  state.ClearTracks();
  EXPECT_EQ(ended, (Lines{"Idle", "Move", "Hit", "Idle", "Hit"}));
  state.Update(1.0f);
  // The update after clearing must not report again any entry that has already ended.
  EXPECT_EQ(ended.size(), 5u);
}

// Setting the empty animation keeps Attack as the entry being mixed from, and its end is held back
// until the fade of 0.2 is over. After that the track holds nothing at all, while Walk on track 0
// is untouched.
TEST(AnimationStateTest, EmptyAnimationMixesOutThenEmptiesTheTrack) {
  AnimationState state(Skeleton("Spider", {Anim("Walk", 1.0f), Anim("Attack", 0.5f, {{"Attack", 0.25f}})}));
  Recorder log(state);
  state.SetAnimation(0, "Walk", true);
  TrackEntry* attack = state.SetAnimation(1, "Attack", false);
  state.Update(0.125f);
  log.Take();

  TrackEntry* empty = state.SetEmptyAnimation(1, 0.2f);
  EXPECT_EQ(empty->MixingFrom(), attack);
  EXPECT_EQ(state.CurrentAnimationName(1), "");
  state.Update(0.125f);
  // Attack would reach 0.25 in this update. The empty entry also reports no start to the
  // state-wide listeners.
  EXPECT_EQ(log.Take(), Lines{});  // mixing out: its "Attack" at 0.25 is not delivered
  // 0.125 of the 0.2 seconds of mixing have passed, and 0.125 / 0.2 is 0.625.
  EXPECT_FLOAT_EQ(empty->MixAlpha(), 0.625f);
  state.Update(0.125f);
  EXPECT_EQ(log.Take(), (Lines{"end Attack", "end <empty>"}));
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_EQ(state.CurrentAnimationName(0), "Walk");
}

// Mixing out a track that is already mixing out ends the first empty entry;
// if its end callback puts a new animation on the track, what was fading out
// must still end (once), and its entry must go back to the pool.
TEST(AnimationStateTest, ReplacingTheTrackFromTheEndOfAMixOutStillEndsWhatWasFading) {
  AnimationState state(Skeleton("Spider", {Anim("Walk", 1.0f), Anim("Attack", 0.5f)}));
  Recorder log(state);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    state.SetAnimation(1, "Attack", false);
    state.Update(0.125f);
    TrackEntry* first = state.SetEmptyAnimation(1, 0.5f);
    // Runs inside the second SetEmptyAnimation call below, so the track changes again while that
    // call is still at work.
    first->onEnd = [&state](TrackEntry&) { state.SetAnimation(1, "Walk", true); };
    log.Take();
    state.SetEmptyAnimation(1, 0.5f);
    // Both empty entries and the fading Attack must end within the one call, leaving the
    // callback's Walk as the current entry.
    EXPECT_EQ(log.Take(), (Lines{"end <empty>", "end <empty>", "end Attack"}));
    EXPECT_EQ(state.CurrentAnimationName(1), "Walk");
    state.Update(0.125f);
    log.Take();
  }
  // Each round plays four entries: Attack, two empty ones and Walk. Twenty rounds make 80 plays,
  // so the small bound shows that entries are reused.
  EXPECT_LE(state.PooledEntryCount(), 6u);
}

// An unknown name still yields a usable entry of length 0, so callers can attach callbacks and
// queue behind it. It completes on the first update and uses up none of the frame.
TEST(AnimationStateTest, UnknownNameIsLoggedOnceAndCompletesAtOnce) {
  testsupport::LogCapture capture;
  AnimationState state(Skeleton("Marrowick", {Anim("Move", 1.0f)}));
  Recorder log(state);
  TrackEntry* missing = state.SetAnimation(0, "Explode", false);
  EXPECT_EQ(state.CurrentAnimationName(0), "Explode");
  EXPECT_FLOAT_EQ(missing->Duration(), 0.0f);
  state.AddAnimation(0, "Move", true);
  state.Update(0.25f);
  EXPECT_EQ(log.Take(), (Lines{"start Explode", "complete Explode", "end Explode", "start Move"}));
  EXPECT_DOUBLE_EQ(state.GetCurrent(0)->TrackTime(), 0.25);  // the whole frame went on

  // This name was already reported, so it must add nothing to the log, while the new name below
  // gets a message of its own.
  state.SetAnimation(0, "Explode", false);
  state.SetAnimation(1, "Vanish", false);
  const std::string text = capture.Text();
  auto count = [&text](const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("\"Explode\""), 1u);
  EXPECT_EQ(count("\"Vanish\""), 1u);
  EXPECT_NE(text.find("Marrowick"), std::string::npos);
}

// Unlike a queued entry without delay, this one does not wait for a loop to end. Fire completes at
// 0.3, 0.6 and 0.9, and Idle cuts the fourth loop off at 1.0. The updates reach 1.125, so Idle
// stands at 0.125.
TEST(AnimationStateTest, PositiveDelayCountsFromThePreviousEntrysStart) {
  AnimationState state(Skeleton("GunShop", {Anim("Fire", 0.3f), Anim("Idle", 1.0f)}));
  Recorder log(state);
  state.SetAnimation(0, "Fire", true);
  state.AddAnimation(0, "Idle", false, 1.0f);
  state.Update(0.5f);
  state.Update(0.625f);
  EXPECT_EQ(log.Take(), (Lines{"start Fire", "complete Fire", "complete Fire", "complete Fire", "end Fire",
                               "start Idle"}));
  EXPECT_NEAR(state.GetCurrent(0)->TrackTime(), 0.125, 1e-6);
}

// With nothing before it, the delay counts from the call. After 0.625 seconds, 0.5 have gone to
// the delay and the remaining 0.125 to the entry.
TEST(AnimationStateTest, QueueingOnAnEmptyTrackWaitsForTheDelay) {
  AnimationState state(Skeleton("Cart", {Anim("Move_Normal", 0.5f)}));
  Recorder log(state);
  TrackEntry* entry = state.AddAnimation(0, "Move_Normal", true, 0.5f);
  state.Update(0.25f);
  EXPECT_EQ(log.Take(), Lines{});
  state.Update(0.375f);
  EXPECT_EQ(log.Take(), (Lines{"start Move_Normal"}));
  EXPECT_DOUBLE_EQ(entry->TrackTime(), 0.125);
}

// A delay that runs out exactly on an update starts the entry on that update,
// the same on an empty track as behind an entry that plays.
TEST(AnimationStateTest, ADelayUsedUpExactlyStartsTheEntryOnThatUpdate) {
  AnimationState state(Skeleton("Cart", {Anim("Hold", 1.0f), Anim("Move_Normal", 0.5f, {{"Wheel", 0.0f}})}));
  Recorder log(state);
  TrackEntry* onEmpty = state.AddAnimation(0, "Move_Normal", true, 0.5f);
  state.SetAnimation(1, "Hold", true);
  TrackEntry* behind = state.AddAnimation(1, "Move_Normal", true, 0.5f);
  state.Update(0.25f);
  EXPECT_EQ(log.Take(), (Lines{"start Hold"}));
  state.Update(0.25f);
  // Track 0 reports before track 1. Hold ends without completing because only 0.5 of its 1.0 has
  // played.
  EXPECT_EQ(log.Take(), (Lines{"start Move_Normal", "event Move_Normal Wheel", "end Hold", "start Move_Normal",
                               "event Move_Normal Wheel"}));
  EXPECT_DOUBLE_EQ(onEmpty->TrackTime(), 0.0);
  EXPECT_DOUBLE_EQ(behind->TrackTime(), 0.0);
  state.Update(0.5f);
  // Both entries began at exactly 0, so a step of 0.5 finishes one loop and opens the next on each
  // track.
  EXPECT_EQ(log.Take(), (Lines{"complete Move_Normal", "event Move_Normal Wheel", "complete Move_Normal",
                               "event Move_Normal Wheel"}));
}

// A callback may swap the skeleton's data while entries of the old data are
// still being reported (the one whose end runs, the ones its swap ended): the
// old data must outlive those reports, whoever else holds it.
class DataSwapInCallbackTest : public ::testing::TestWithParam<bool> {};

// Rebinding keeps what is playing and looks it up in the new data, so Idle_Body goes on with a
// length of 2.0. Resetting ends the entries and leaves the tracks empty.
TEST_P(DataSwapInCallbackTest, EntriesOfTheOldDataStayReadableToTheLastReport) {
  const bool isRebind = GetParam();
  AnimationState state(Skeleton("Gun_AF1", {Anim("Idle_Body", 1.0f), Anim("Aim_Arms", 1.0f)}));
  Recorder log(state);
  state.SetAnimation(0, "Idle_Body", true);
  TrackEntry* aim = state.SetAnimation(1, "Aim_Arms", true);
  state.Update(0.1f);
  log.Take();
  // The gun changes when its arms stop aiming; the new gun's data is held by nobody else.
  aim->onEnd = [&state, isRebind](TrackEntry&) {
    // Moved into the state below, so the state becomes the owner of the new data and this callback
    // keeps no reference to it.
    auto next = Skeleton("Gun_Cannon", {Anim("Idle_Body", 2.0f)});
    if (isRebind) {
      state.RebindData(std::move(next));
    } else {
      state.ResetData(std::move(next));
    }
  };
  state.ClearTrack(1);
  // The swap runs inside Aim_Arms's own end callback, yet the listener must hear of Aim_Arms
  // before the Idle_Body that the reset ended.
  EXPECT_EQ(log.Take(), isRebind ? Lines{"end Aim_Arms"} : (Lines{"end Aim_Arms", "end Idle_Body"}));
  ASSERT_NE(state.Data(), nullptr);
  EXPECT_EQ(state.Data()->Name(), "Gun_Cannon");
  state.Update(0.1f);
  if (isRebind) {
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->Duration(), 2.0f);
  } else {
    EXPECT_EQ(state.GetCurrent(0), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Swaps, DataSwapInCallbackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Rebind" : "Reset");
                         });

// Starts are reported from Update and not from SetAnimation or AddAnimation, which leaves the
// caller time to set onStart on the returned entry.
TEST(AnimationStateTest, StartCallbacksSetAfterTheCallStillRun) {
  AnimationState state(Skeleton("Gunner", {Anim("Fire", 0.25f), Anim("Reload", 1.0f), Anim("Idle_IK", 1.0f)}));
  std::vector<std::string> heard;
  TrackEntry* fire = state.SetAnimation(0, "Fire", false);
  fire->onStart = [&heard](TrackEntry&) { heard.push_back("fire started"); };
  TrackEntry* reload = state.AddAnimation(0, "Reload", false);
  reload->onStart = [&heard](TrackEntry&) { heard.push_back("reload sound"); };
  state.AddAnimation(0, "Idle_IK", true);
  state.Update(0.125f);
  EXPECT_EQ(heard, (Lines{"fire started"}));
  state.Update(0.125f);
  EXPECT_EQ(heard, (Lines{"fire started", "reload sound"}));
}

// A looping entry is replaced from its own completion. The replaced entry must stay readable until
// the callback returns, so it cannot be recycled for Move while self still refers to it.
TEST(AnimationStateTest, CompleteCallbackMayReplaceItsOwnEntry) {
  AnimationState state(Skeleton("Spider", {Anim("Attack", 0.5f, {{"Attack", 0.25f}}), Anim("Move", 1.0f)}));
  Recorder log(state);
  TrackEntry* attack = state.SetAnimation(0, "Attack", true);
  // Copied now because entries are pooled: the pointer alone can't tell this play from a later one
  // using the same entry.
  const auto attackSerial = attack->Serial();
  attack->onComplete = [&state, attackSerial](TrackEntry& self) {
    EXPECT_EQ(self.Serial(), attackSerial);  // still the same play inside its own callback
    state.SetAnimation(0, "Move", true);
    EXPECT_EQ(self.Serial(), attackSerial);
  };
  // One long frame would hold three more loops; the replacement stops them.
  state.Update(2.0f);
  EXPECT_EQ(log.Take(), (Lines{"start Attack", "event Attack Attack", "complete Attack", "end Attack"}));
  EXPECT_EQ(state.CurrentAnimationName(0), "Move");
  state.Update(0.25f);
  EXPECT_EQ(log.Take(), (Lines{"start Move"}));
  // The 1.5 seconds left of the long frame are not passed on to Move, which begins with the next
  // update. A queued entry would have received the remainder.
  EXPECT_DOUBLE_EQ(state.GetCurrent(0)->TrackTime(), 0.25);
}

TEST(AnimationStateTest, CallbacksMayClearTracksAndRemoveThemselves) {
  AnimationState state(Skeleton("Boss", {Anim("Walk", 0.5f, {{"SoundFoot", 0.25f}}), Anim("Hit", 0.5f)}));
  int heard = 0;
  // Declared before the lambda, which captures it by reference, because the id is known only once
  // AddEventListener returns.
  AnimationState::ListenerId id = 0;
  id = state.AddEventListener([&](TrackEntry&, const EventData&) {
    ++heard;
    // The listener removes itself and clears the very track whose event is being delivered. The
    // update must cope with both and deliver no more of the loops left in its three seconds.
    state.RemoveListener(id);
    state.ClearTracks();
    state.SetAnimation(1, "Hit", false);
  });
  state.SetAnimation(0, "Walk", true);
  state.Update(3.0f);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.CurrentAnimationName(1), "Hit");
  EXPECT_EQ(state.ListenerCount(), 0u);
  state.SetAnimation(0, "Walk", true);
  state.Update(3.0f);
  EXPECT_EQ(heard, 1);
}

// Each completion queues another zero-length entry that is due at once, so an update that followed
// the chain to its end would never return.
TEST(AnimationStateTest, ZeroLengthChainsFromCallbacksCannotHangAnUpdate) {
  AnimationState state(Skeleton("Empty", {Anim("Blink", 0.0f)}));
  int completes = 0;
  state.AddCompleteListener([&](TrackEntry&) {
    ++completes;
    state.AddAnimation(0, "Blink", false);
  });
  state.SetAnimation(0, "Blink", false);
  state.Update(0.016f);
  EXPECT_GT(completes, 1);
  EXPECT_LT(completes, 1000);
  const int before = completes;
  state.Update(0.016f);
  EXPECT_GT(completes, before);  // it goes on next update, a bounded amount each time
}

// Valid indexes run from 0 to kMaxTracks - 1. Both calls return null outside that range, so a
// caller with a computed index must check before using the entry.
TEST(AnimationStateTest, TrackIndexOutsideTheRangeIsRefused) {
  testsupport::LogCapture capture;
  AnimationState state(Skeleton("Any", {Anim("Idle", 1.0f)}));
  EXPECT_EQ(state.SetAnimation(-1, "Idle", true), nullptr);
  EXPECT_EQ(state.AddAnimation(AnimationState::kMaxTracks, "Idle", true), nullptr);
  EXPECT_NE(capture.Text().find("track"), std::string::npos);
}

TEST(AnimationStateTest, PooledEntriesAreReusedWithFreshState) {
  AnimationState state(Skeleton("Gun", {Anim("Fire", 0.25f), Anim("Idle", 1.0f)}));
  for (int shot = 0; shot < 50; ++shot) {
    TrackEntry* fire = state.SetAnimation(0, "Fire", false);
    EXPECT_EQ(fire->TrackTime(), 0.0);
    // The previous round left a callback on its Fire entry; if reuse did not reset it, the
    // callback would show up here.
    EXPECT_FALSE(fire->onComplete);
    fire->onComplete = [](TrackEntry&) {};
    state.AddAnimation(0, "Idle", false);
    state.Update(0.375f);
  }
  // Fifty shots play two entries each, 100 plays in all, and the pool must stay at four or fewer.
  EXPECT_LE(state.PooledEntryCount(), 4u);
}

}  // namespace
}  // namespace engine
