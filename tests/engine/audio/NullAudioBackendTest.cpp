// The null backend's clock: when voices end, loops, pauses, stale ids, a full
// table, and the play log it keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

// Drives NullAudioBackend and AudioPlayLog directly, with no scene and no waiting: time is
// whatever the tests pass to Advance. StartVoice hands out an id, the later calls name the voice
// by that id, and each start leaves a record in the play log that is closed when the voice ends.
// The table of EndCase rows checks in which Advance a voice ends; the other tests cover loops,
// pauses, reused slots and seeking, and the last two fill a log by hand.
struct EndCase {
  const char* name;
  float length;
  double step;
  int expectedSteps;  // the Advance in which the voice ends
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class NullAudioBackendEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(NullAudioBackendEndTest, VoiceEndsInTheAdvanceWhereItsClipRunsOut) {
  const EndCase& c = GetParam();
  NullAudioBackend backend;
  const AudioClip clip("clip", c.length);
  const VoiceId voice = backend.StartVoice(clip, {});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend.IsPlaying(voice));

  int steps = 0;
  // The bound keeps a voice that never ends from hanging the test; the step count then fails the
  // comparison below.
  while (backend.IsPlaying(voice) && steps < 10'000) {
    backend.Advance(c.step);
    ++steps;
  }
  EXPECT_EQ(steps, c.expectedSteps);
  const AudioPlayRecord& record = backend.PlayLog()[0];
  EXPECT_EQ(record.end, VoiceEnd::Finished);
  // The log has the moment the clip ran out, not the end of the step.
  EXPECT_NEAR(record.endTime, c.length, 1e-6);
  // An ended voice reports position 0, not the length of its clip.
  EXPECT_EQ(backend.VoicePosition(voice), 0.0);
}

// PartFrame needs 0.3 / 0.125 = 2.4 steps, so the voice ends in the third, when the clock shows
// 0.375 s but the record must say 0.3. A clip of zero length still counts as playing until the
// first Advance.
INSTANTIATE_TEST_SUITE_P(
    Lengths, NullAudioBackendEndTest,
    ::testing::Values(EndCase{"EighthFrames", 1.0f, 0.125, 8}, EndCase{"SixtiethFrames", 0.5f, 1.0 / 60.0, 30},
                      // 10 x 0.1 adds up to just under 1: still the 10th step.
                      EndCase{"RoundingShort", 1.0f, 0.1, 10}, EndCase{"PartFrame", 0.3f, 0.125, 3},
                      EndCase{"ZeroLength", 0.0f, 0.125, 1}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(NullAudioBackendTest, LoopKeepsPlayingAndWrapsUntilStopped) {
  NullAudioBackend backend;
  const AudioClip clip("loop", 0.5f);
  // The settings are volume, looping and start offset in seconds, in that order.
  const VoiceId voice = backend.StartVoice(clip, VoiceSettings{1.0f, true, 0.0});
  for (int i = 0; i < 83; ++i) {  // 10.375 s
    backend.Advance(0.125);
  }
  EXPECT_TRUE(backend.IsPlaying(voice));
  // 10.375 s is 20 passes of 0.5 s and 0.375 s more. Wrapping neither closes the record nor opens
  // a new one.
  EXPECT_NEAR(backend.VoicePosition(voice), 0.375, 1e-9);
  EXPECT_EQ(backend.PlayLog()[0].end, VoiceEnd::StillPlaying);

  backend.StopVoice(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_EQ(backend.PlayLog()[0].end, VoiceEnd::Stopped);
  EXPECT_NEAR(backend.PlayLog()[0].endTime, 10.375, 1e-9);
}

TEST(NullAudioBackendTest, LoopSwitchedOffEndsAtTheEndOfThePass) {
  NullAudioBackend backend;
  const AudioClip clip("loop", 1.0f);
  const VoiceId voice = backend.StartVoice(clip, VoiceSettings{1.0f, true, 0.0});
  for (int i = 0; i < 10; ++i) {
    backend.Advance(0.125);  // 1.25 s: a quarter into the second pass
  }
  backend.SetVoiceLooping(voice, false);
  int steps = 0;
  while (backend.IsPlaying(voice)) {
    backend.Advance(0.125);
    ++steps;
  }
  // The second pass stands at 0.25 s, which leaves 0.75 s, or six steps of 0.125 s.
  EXPECT_EQ(steps, 6);
}

TEST(NullAudioBackendTest, PausedVoicesHoldTheirPlaceWhetherPausedAloneOrAll) {
  NullAudioBackend backend;
  const AudioClip clip("clip", 1.0f);
  const VoiceId alone = backend.StartVoice(clip, {});
  const VoiceId other = backend.StartVoice(clip, {});
  backend.Advance(0.5);

  backend.SetVoicePaused(alone, true);
  // One long step separates the two voices: the paused one stays at 0.5 s while the other runs
  // past its end.
  backend.Advance(5.0);
  EXPECT_TRUE(backend.IsPlaying(alone));
  EXPECT_TRUE(backend.IsPaused(alone));
  EXPECT_DOUBLE_EQ(backend.VoicePosition(alone), 0.5);
  EXPECT_FALSE(backend.IsPlaying(other));

  backend.SetAllPaused(true);
  // The voice's own pause and the pause of all are separate states, and a voice moves only when
  // both are off.
  backend.SetVoicePaused(alone, false);
  backend.Advance(5.0);
  EXPECT_DOUBLE_EQ(backend.VoicePosition(alone), 0.5);  // the all-pause still holds it

  backend.SetAllPaused(false);
  backend.Advance(0.25);
  EXPECT_DOUBLE_EQ(backend.VoicePosition(alone), 0.75);
  // This brings the voice to its full 1 s and the clock to 0.5 + 5 + 5 + 0.25 + 0.25 = 11 s.
  backend.Advance(0.25);
  EXPECT_FALSE(backend.IsPlaying(alone));
  // The backend's clock kept running through the pauses; the record ends on it.
  EXPECT_NEAR(backend.PlayLog()[0].endTime, 11.0, 1e-9);
}

TEST(NullAudioBackendTest, EndedIdsNeverReachTheVoiceThatTakesTheirSlot) {
  // A single slot forces the second voice into the place of the first.
  NullAudioBackend backend(1);
  const AudioClip clip("clip", 0.25f);
  const VoiceId first = backend.StartVoice(clip, VoiceSettings{0.4f, false, 0.0});
  backend.Advance(0.25);
  ASSERT_FALSE(backend.IsPlaying(first));

  const VoiceId second = backend.StartVoice(clip, VoiceSettings{0.4f, false, 0.0});
  EXPECT_NE(first, second);
  // Calls with an ended id must do nothing. If the id were only a slot number, these three would
  // stop, turn up and pause the second voice.
  backend.StopVoice(first);
  backend.SetVoiceVolume(first, 1.0f);
  backend.SetVoicePaused(first, true);
  EXPECT_TRUE(backend.IsPlaying(second));
  EXPECT_FALSE(backend.IsPaused(second));
  EXPECT_FLOAT_EQ(backend.VoiceVolume(second), 0.4f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(first), 0.0f);
}

TEST(NullAudioBackendTest, AFullTableMakesTheOldestVoiceGiveWay) {
  NullAudioBackend backend(2);
  const AudioClip a("a", 5.0f);
  const AudioClip b("b", 5.0f);
  const AudioClip c("c", 5.0f);
  const VoiceId va = backend.StartVoice(a, {});
  // Makes the first voice older than the second, so it is clear which must go when the third finds
  // the table full. Its record says Stolen, to tell this from a requested stop.
  backend.Advance(0.1);
  const VoiceId vb = backend.StartVoice(b, {});
  const VoiceId vc = backend.StartVoice(c, {});
  EXPECT_FALSE(backend.IsPlaying(va));
  EXPECT_TRUE(backend.IsPlaying(vb));
  EXPECT_TRUE(backend.IsPlaying(vc));
  EXPECT_EQ(backend.PlayingCount(), 2);
  EXPECT_EQ(backend.PlayLog().LastOf("a")->end, VoiceEnd::Stolen);
}

TEST(NullAudioBackendTest, SeekAndStartOffsetAreClampedToTheClip) {
  NullAudioBackend backend;
  const AudioClip clip("clip", 1.0f);
  const VoiceId late = backend.StartVoice(clip, VoiceSettings{1.0f, false, 0.75});
  EXPECT_DOUBLE_EQ(backend.VoicePosition(late), 0.75);
  backend.Advance(0.25);
  EXPECT_FALSE(backend.IsPlaying(late));

  const VoiceId voice = backend.StartVoice(clip, {});
  backend.SeekVoice(voice, 7.0);
  // An ended voice would report 0, so reading 1.0 also shows that seeking to the end does not
  // itself end the voice.
  EXPECT_DOUBLE_EQ(backend.VoicePosition(voice), 1.0);
  backend.SeekVoice(voice, -2.0);
  EXPECT_DOUBLE_EQ(backend.VoicePosition(voice), 0.0);
}

TEST(AudioPlayLogTest, RingKeepsTheLatestRecordsAndIgnoresEvictedOnes) {
  AudioPlayLog log(3);
  std::uint64_t sequences[5] = {};
  const char* names[5] = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < 5; ++i) {
    sequences[i] = log.Begin(names[i], i, 1.0f, false);
  }
  EXPECT_EQ(log.Size(), 3u);
  EXPECT_EQ(log.TotalStarted(), 5u);
  // Index 0 is the oldest record still held: five starts in a ring of three leave "c", "d" and
  // "e".
  EXPECT_EQ(log[0].ClipName(), "c");
  EXPECT_EQ(log[2].ClipName(), "e");

  log.End(sequences[0], 9.0, VoiceEnd::Finished);  // evicted: nothing to close
  // The sequence number belongs to "d", now at index 1. Sequence numbers stay with their record
  // while indexes shift.
  log.End(sequences[3], 9.0, VoiceEnd::Finished);
  EXPECT_EQ(log[1].end, VoiceEnd::Finished);
  EXPECT_EQ(log[0].end, VoiceEnd::StillPlaying);
  EXPECT_EQ(log[2].end, VoiceEnd::StillPlaying);
  log.End(sequences[3], 12.0, VoiceEnd::Stopped);  // closed once only
  EXPECT_EQ(log[1].endTime, 9.0);
}

TEST(AudioPlayLogTest, LongNamesAreCutToTheBuffer) {
  AudioPlayLog log(1);
  const std::string longName(100, 'x');
  log.Begin(longName, 0.0, 1.0f, false);
  // One character of the capacity is not available to the name. The 100-character name has to
  // exceed the buffer for anything to be cut.
  EXPECT_EQ(log[0].ClipName(), longName.substr(0, AudioPlayRecord::kNameCapacity - 1));
}

}  // namespace
}  // namespace engine
