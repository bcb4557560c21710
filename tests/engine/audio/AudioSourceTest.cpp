// Sources in a running scene: real-time playback, the application pause,
// loops, stop / pause, volumes through the master and tweens, overlapping
// one-shots, hiding, and listeners that come and go.
#include <gtest/gtest.h>

#include <ostream>

#include "AudioTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using AudioSourceTest = testing::AudioSceneTest;

// The clip moves with the driver's real frame delta, not the scaled game time, so time scale 0
// must not hold it. Seven frames give 7 * 0.125 = 0.875 s, and the eighth reaches 1.0 s, where the
// source stops and its time goes back to 0.
TEST_F(AudioSourceTest, PlayRunsForTheClipLengthOnRealTimeEvenWhileTheGameStandsStill) {
  AudioSource& source = MakeSource("Countdown", &oneSecond);
  scene.GetTime().SetTimeScale(0.0f);  // the revival countdown ticks at time scale 0
  source.Play();
  EXPECT_TRUE(source.IsPlaying());

  driver.Step(7);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.875f);
  driver.Step();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);

  // The log keeps one record for this one voice. Play ran before the first step, hence start 0.0,
  // and running out by itself is recorded as Finished rather than Stopped.
  ASSERT_EQ(log.Size(), 1u);
  EXPECT_EQ(log[0].ClipName(), "one");
  EXPECT_EQ(log[0].end, VoiceEnd::Finished);
  EXPECT_DOUBLE_EQ(log[0].startTime, 0.0);
  EXPECT_DOUBLE_EQ(log[0].endTime, 1.0);
}

// Four frames reach 0.5 s and the 100 paused frames add nothing. The backend still counts the
// voice as playing, since the pause holds it without ending it. Afterwards 1.5 s remain, which is
// 12 frames: 11 leave it at 1.875 s and one more ends it.
TEST_F(AudioSourceTest, TheApplicationInTheBackgroundHoldsEverySoundUntilItReturns) {
  AudioSource& music = MakeSource("Music", &twoSeconds);
  music.Play();
  driver.Step(4);
  scene.SendApplicationPause(true);
  driver.Step(100);
  EXPECT_FLOAT_EQ(music.Time(), 0.5f);
  EXPECT_TRUE(backend.IsPlaying(music.ClipVoice()));

  scene.SendApplicationPause(false);
  driver.Step(11);
  EXPECT_TRUE(music.IsPlaying());
  driver.Step();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilStoppedAndEndsItsPassWhenTheLoopIsSwitchedOff) {
  AudioSource& music = MakeSource("Music", &halfSecond);
  music.SetLoop(true);
  music.Play();
  // Ten whole passes of 0.5 s fit into 5.125 s, which leaves the position at 0.125 s in the
  // eleventh.
  driver.Step(41);  // 5.125 s
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Time(), 0.125f);

  // Switching the loop off lets the current pass run out instead of cutting it. From 0.125 s there
  // are 0.375 s left, so two frames still play and the third ends the voice, as Finished.
  music.SetLoop(false);
  driver.Step(2);
  EXPECT_TRUE(music.IsPlaying());
  driver.Step();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(log[0].end, VoiceEnd::Finished);
}

// A paused source reports IsPaused and not IsPlaying, and its position stays at 0.25 s however
// many frames pass. Stop, unlike Pause, clears both states, rewinds to 0 and closes the log record
// as Stopped.
TEST_F(AudioSourceTest, PauseHoldsTheClipUnPauseGoesOnStopEndsIt) {
  AudioSource& source = MakeSource("Source", &oneSecond);
  source.Play();
  driver.Step(2);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  driver.Step(20);
  EXPECT_FLOAT_EQ(source.Time(), 0.25f);

  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  driver.Step(2);
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.IsPaused());
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_EQ(log[0].end, VoiceEnd::Stopped);

  // Play after a pause restarts the clip from the start.
  source.Play();
  // The step moves the position to 0.125 s, so that the 0 read below can only come from a restart
  // and not from a resume.
  driver.Step();
  source.Pause();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextPlayStartsAndSeeksWhilePlaying) {
  AudioSource& source = MakeSource("Source", &oneSecond);
  // A time set while stopped is kept for the next Play: from 0.75 s only 0.25 s of the clip
  // remain, so two frames finish it.
  source.SetTime(0.75f);
  EXPECT_FLOAT_EQ(source.Time(), 0.75f);
  source.Play();
  driver.Step(2);
  EXPECT_FALSE(source.IsPlaying());

  // The earlier start offset was used up by the previous Play. This run is at 0.125 s when it
  // seeks to 0.5 s, and the remaining 0.5 s take four frames; without the seek it would still be
  // playing at 0.625 s.
  source.Play();  // from the start again
  driver.Step();
  source.SetTime(0.5f);
  EXPECT_FLOAT_EQ(source.Time(), 0.5f);
  driver.Step(4);
  EXPECT_FALSE(source.IsPlaying());
}

// One row of the volume table. The expected value is the source volume times the master volume,
// kept within 0 to 1, and 0 whenever the source is muted.
struct VolumeCase {
  // Becomes the suffix of the generated test's name, so it must be unique among the cases and hold
  // only letters, digits and underscores.
  const char* name;
  float volume;
  float master;
  bool isMuted;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VolumeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class AudioSourceVolumeTest : public testing::AudioSceneTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceVolumeTest, MasterVolumeAndMuteScaleWhatEveryVoiceGets) {
  const VolumeCase& c = GetParam();
  AudioSource& source = MakeSource("Source", &twoSeconds);
  source.Play();
  source.PlayOneShot(halfSecond, 0.5f);
  // Changed while playing: the running voices follow.
  source.SetVolume(c.volume);
  // Source volume, master volume and mute are set one after another on running voices, and only
  // the combined result is compared. For HalfMaster that is 0.8 * 0.5 = 0.4.
  listener.SetMasterVolume(c.master);
  source.SetMute(c.isMuted);
  EXPECT_FLOAT_EQ(source.EffectiveVolume(), c.expected);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(source.ClipVoice()), c.expected);
  const AudioPlayRecord* shot = log.LastOf("half");
  ASSERT_NE(shot, nullptr);

  // A voice started afterwards gets the same, and the one-shot its scale of it.
  source.Play();
  // LastOf gives the newest record of a clip, so this reads the volume of the voice just started
  // and not that of the first Play. In the HalfMaster case the clip starts at 0.4 and the one-shot
  // below at 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(log.LastOf("two")->volume, c.expected);
  source.PlayOneShot(halfSecond, 0.5f);
  EXPECT_FLOAT_EQ(log.LastOf("half")->volume, c.expected * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceVolumeTest,
                         ::testing::Values(VolumeCase{"Full", 1.0f, 1.0f, false, 1.0f},
                                           VolumeCase{"HalfMaster", 0.8f, 0.5f, false, 0.4f},
                                           VolumeCase{"MasterSilent", 1.0f, 0.0f, false, 0.0f},
                                           VolumeCase{"Muted", 0.8f, 1.0f, true, 0.0f},
                                           VolumeCase{"ClampedAboveOne", 3.0f, 2.0f, false, 1.0f},
                                           VolumeCase{"ClampedBelowZero", -1.0f, 1.0f, false, 0.0f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

TEST_F(AudioSourceTest, AVolumeTweenFadesTheMusicInRealTimeAndStopsItAtTheEnd) {
  // The music fade: killed and restarted by id, on real time, stop on complete.
  AudioSource& music = MakeSource("Music", &halfSecond);
  // The clip is only 0.5 s long, so it has to loop to outlast the two fades.
  music.SetLoop(true);
  music.SetVolume(0.0f);
  music.Play();
  scene.GetTime().SetTimeScale(0.0f);
  // With the game's time scale at 0 the fade moves only because of SetUnscaledTime. Two frames are
  // 0.25 s of 0.5 s, and the linear ease makes that exactly half the volume.
  music.FadeVolume(1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaledTime().SetId("BgMusicVolume");
  driver.Step(2);
  EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(music.ClipVoice()), 0.5f);

  // Killing by id leaves the volume where it was, at 0.5, and the next fade starts from there:
  // after one frame, a quarter of its length, it is at 0.5 * 0.75 = 0.375. Left alive, the first
  // fade would write to the same volume as the second.
  scene.Tweens().Kill("BgMusicVolume");
  music.FadeVolume(0.0f, 0.5f)
      .SetEase(Ease::Linear)
      .SetUnscaledTime()
      .SetId("BgMusicVolume")
      .OnComplete([&music] { music.Stop(); });
  driver.Step();
  EXPECT_FLOAT_EQ(backend.VoiceVolume(music.ClipVoice()), 0.375f);
  driver.Step(3);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(music.Volume(), 0.0f);
  EXPECT_EQ(log[0].end, VoiceEnd::Stopped);
}

TEST_F(AudioSourceTest, TheMasterVolumeFadesEveryVoiceAndTheManagersVolumeTweenDrivesASourceToo) {
  AudioSource& a = MakeSource("A", &twoSeconds);
  AudioSource& b = MakeSource("B", &twoSeconds);
  a.Play();
  b.SetVolume(0.5f);
  b.Play();
  // The master volume scales each source's own volume. Halfway through the fade, at 0.5, the full
  // source gets 0.5 and the one set to 0.5 gets 0.25.
  listener.FadeMasterVolume(0.0f, 0.5f).SetEase(Ease::Linear);
  driver.Step(2);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(a.ClipVoice()), 0.5f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(b.ClipVoice()), 0.25f);
  driver.Step(2);
  EXPECT_EQ(backend.VoiceVolume(a.ClipVoice()), 0.0f);
  EXPECT_TRUE(a.IsPlaying());  // silent, not stopped

  // The master has to be back at 1, or the voice would stay at 0 whatever the tween writes. Two
  // frames cover the tween's whole 0.25 s, so its end value is reached whatever the ease.
  listener.SetMasterVolume(1.0f);
  scene.Tweens().Volume([&a] { return a.Volume(); }, [&a](float v) { a.SetVolume(v); }, 0.25f, 0.25f);
  driver.Step(2);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(a.ClipVoice()), 0.25f);
}

TEST_F(AudioSourceTest, AFadeDiesWithTheSourcesObject) {
  AudioSource& music = MakeSource("Music", &twoSeconds);
  music.Play();
  music.FadeVolume(0.0f, 1.0f).SetId("fade");
  driver.Step();
  // The fade lasts 1 s and has barely begun, so if it is no longer active after the next frame,
  // the destroyed object must have taken it along.
  scene.Destroy(music.Object());
  driver.Step();
  EXPECT_FALSE(scene.Tweens().IsActive("fade"));
  driver.Step(8);  // would write into the freed source if it lived on
  EXPECT_EQ(log[0].end, VoiceEnd::Stopped);
  EXPECT_EQ(listener.SourceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipWithoutTouchingIt) {
  AudioSource& source = MakeSource("Sfx", &twoSeconds);
  source.Play();
  source.PlayOneShot(oneSecond);
  driver.Step(2);
  source.PlayOneShot(oneSecond, 0.5f);
  EXPECT_EQ(source.Clip(), &twoSeconds);
  EXPECT_EQ(backend.PlayingCount(), 3);

  driver.Step(6);  // 1 s: the first one-shot is done
  EXPECT_EQ(backend.PlayingCount(), 2);
  // The log is in starting order: 0 is the clip, 1 the first one-shot and 2 the second, which
  // began two frames in at 0.25 s and so still sounds at 1 s.
  ASSERT_EQ(log.CountOf("one"), 2);
  EXPECT_DOUBLE_EQ(log[1].endTime, 1.0);
  EXPECT_DOUBLE_EQ(log[2].startTime, 0.25);
  EXPECT_FLOAT_EQ(log[2].volume, 0.5f);

  source.Stop();  // ends the one-shots with the clip
  EXPECT_EQ(backend.PlayingCount(), 0);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsAloneKeepTheSourcePlayingUntilTheLastEnds) {
  AudioSource& source = MakeSource("Sfx");
  source.PlayOneShot(oneSecond);
  driver.Step(4);
  source.PlayOneShot(oneSecond);
  // The first one-shot ends here at 1.0 s. The second began at 0.5 s and has four more frames to
  // go, which alone keeps IsPlaying true.
  driver.Step(4);
  EXPECT_TRUE(source.IsPlaying());
  driver.Step(4);
  EXPECT_FALSE(source.IsPlaying());

  // Pausing holds one-shots too, and one started while paused waits with them.
  source.PlayOneShot(oneSecond);
  source.Pause();
  source.PlayOneShot(oneSecond);
  // Sixteen frames are twice the clip's length, so both voices would be long gone if the pause did
  // not hold them. After UnPause each still needs its full eight frames.
  driver.Step(16);
  EXPECT_EQ(backend.PlayingCount(), 2);
  source.UnPause();
  driver.Step(8);
  EXPECT_EQ(backend.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MoreOneShotsThanSlotsCutTheOldest) {
  AudioSource& source = MakeSource("Sfx");
  // One start per frame gives each voice a different age, so "oldest" is well defined. The last
  // start finds every slot taken and cuts the first voice, record 0, while record 1 plays on.
  for (int i = 0; i < AudioSource::kMaxOneShots + 1; ++i) {
    source.PlayOneShot(twoSeconds);
    driver.Step();
  }
  EXPECT_EQ(backend.PlayingCount(), AudioSource::kMaxOneShots);
  EXPECT_EQ(log[0].end, VoiceEnd::Stopped);
  EXPECT_EQ(log[1].end, VoiceEnd::StillPlaying);
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsSourceAsPoolsExpect) {
  AudioSource& source = MakeSource("Pooled", &twoSeconds);
  source.Play();
  source.PlayOneShot(oneSecond);
  source.Object().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(backend.PlayingCount(), 0);

  // The capture begins after the hiding, so the text it holds belongs to the refused Play. The log
  // stays at the two voices started earlier.
  testsupport::LogCapture capture;
  source.Play();  // refused while hidden
  EXPECT_EQ(log.Size(), 2u);
  EXPECT_NE(capture.Text().find("inactive"), std::string::npos);

  source.Object().SetActive(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOneThatPlays) {
  AudioSource& source = MakeSource("Source", &twoSeconds);
  source.Play();
  source.SetClip(&twoSeconds);  // the same clip: nothing changes
  EXPECT_TRUE(source.IsPlaying());
  source.SetClip(&oneSecond);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  // Record 1 is the second voice ever started: neither SetClip call started one, and the Play
  // above picked up the new clip.
  EXPECT_EQ(log[1].ClipName(), "one");
}

TEST(AudioSourceNoListenerTest, WithoutAListenerASourceStaysSilentAndSaysSoOnce) {
  Scene scene;
  HeadlessDriver driver(scene);
  const AudioClip clip("clip", 1.0f);
  AudioSource& source = scene.CreateObject("Lonely").AddComponent<AudioSource>(&clip);
  testsupport::LogCapture capture;
  source.Play();
  source.Play();
  source.PlayOneShot(clip);
  driver.Step(3);
  EXPECT_FALSE(source.IsPlaying());
  const std::string text = capture.Text();
  const auto first = text.find("no AudioListener");
  // This must be an ASSERT. With npos, first + 1 would wrap to 0 and the next search would start
  // over from the beginning. Three attempts to play may leave the message only once.
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("no AudioListener", first + 1), std::string::npos);
}

TEST_F(AudioSourceTest, AListenerThatGoesFirstUnhooksItsSourcesAndALaterOneTakesThemOn) {
  AudioSource& source = MakeSource("Source", &twoSeconds);
  source.Play();
  EXPECT_EQ(listener.SourceCount(), 1u);
  // From the next step on, the fixture's listener is gone, and so are the backend and log
  // references taken from it; the rest of the test uses only the source and the second listener.
  scene.Destroy(listener.Object());
  driver.Step();
  EXPECT_FALSE(source.IsPlaying());
  source.SetVolume(0.3f);  // nothing to reach: must not touch the freed listener

  AudioListener& second = scene.CreateObject("Listener2").AddComponent<AudioListener>();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(second.SourceCount(), 1u);
  driver.Step(16);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSceneTeardownTest, TheSceneMayEndWithSourcesStillPlaying) {
  // The two passes swap which of listener and source is created first, so that teardown is tried
  // with either one as the older object.
  for (int order = 0; order < 2; ++order) {
    // Locals are destroyed in reverse order, so the clip and the output, declared before the
    // scene, are still valid while the scene tears down its playing source.
    const AudioClip clip("clip", 5.0f);
    NullAudioBackend output;  // outlives the scene, so it can be asked while the scene still plays
    Scene scene;
    HeadlessDriver driver(scene);
    AudioListener* listener = nullptr;
    if (order == 0) {
      listener = &scene.CreateObject("Listener").AddComponent<AudioListener>(&output);
    }
    AudioSource& source = scene.CreateObject("Source").AddComponent<AudioSource>(&clip);
    if (order == 1) {
      listener = &scene.CreateObject("Listener").AddComponent<AudioListener>(&output);
    }
    source.Play();
    source.PlayOneShot(clip);
    driver.Step(3);
    // The scene really ends mid-sound: the source is linked and both sounds play.
    SCOPED_TRACE(order == 0 ? "listener first" : "source first");
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(listener->SourceCount(), 1u);
    EXPECT_EQ(&listener->Backend(), &output);
    EXPECT_EQ(output.PlayingCount(), 2);
  }  // under the sanitizers, a dangling link either way would show here
}

TEST_F(AudioSourceTest, BackendSwapStopsWhatPlaysOnTheOldOne) {
  NullAudioBackend other;
  AudioSource& source = MakeSource("Source", &twoSeconds);
  source.Play();
  // A swap ends the running voices instead of moving them over. The source needs a new Play, which
  // then goes to the new backend, and that one is stepped by the same frames until the clip ends.
  listener.UseBackend(&other);
  EXPECT_EQ(backend.PlayingCount(), 0);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_EQ(other.PlayingCount(), 1);
  driver.Step(16);
  EXPECT_FALSE(source.IsPlaying());
  listener.UseBackend(nullptr);  // back to its own before `other` goes
  EXPECT_EQ(&listener.Backend(), &backend);
}

TEST_F(AudioSourceTest, SteadyFramesOfEffectsLoopsAndFadesDoNotAllocate) {
  // A small effects pool, as the sound manager keeps: sources replay clips
  // when they end, one-shots pile up, the music loops and fades back and forth.
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 8; ++i) {
    pool.push_back(&MakeSource("Sfx"));
    // Alternating lengths of four and eight frames keep the replays from all falling on the same
    // frame.
    pool.back()->SetClip(i % 2 == 0 ? &halfSecond : &oneSecond);
  }
  AudioSource& music = MakeSource("Music", &twoSeconds);
  music.SetLoop(true);
  music.Play();
  auto frame = [&](int n) {
    for (int i = 0; i < n; ++i) {
      for (AudioSource* source : pool) {
        // Running one-shots also count as playing, so a source replays its clip only once they too
        // have ended.
        if (!source->IsPlaying()) {
          source->Play();
        }
      }
      const auto count = scene.GetTime().FrameCount();
      if (count % 3 == 0) {
        // The modulus has to match the pool size of 8. Frame 27, for example, is a multiple of 3
        // and adds a one-shot to source 3.
        pool[static_cast<std::size_t>(count % 8)]->PlayOneShot(halfSecond, 0.7f);
      }
      if (count % 20 == 0) {
        scene.Tweens().Kill("BgMusicVolume");
        // Direction alternates every 20 frames: frame 20 fades up to 1, frame 40 down to 0. Each
        // fade takes 0.5 s, four frames, and is over before the next one.
        music.FadeVolume(count % 40 == 0 ? 0.0f : 1.0f, 0.5f).SetUnscaledTime().SetId("BgMusicVolume");
      }
      driver.Step();
    }
  };
  frame(60);  // warm up: registration, tween slots
  testsupport::AllocationCounter counter;
  frame(600);
  EXPECT_EQ(counter.Count(), 0u);
  // Guards against a run that allocates nothing because it plays nothing: the 660 frames must
  // really have started more than 600 voices.
  EXPECT_GT(log.TotalStarted(), 600u);
}

}  // namespace
}  // namespace engine
