// The SDL backend on SDL's dummy driver (a real mixer that plays into
// nothing, no sound card or display needed), and the fall-back to the null
// backend when no device can open.
//
// These tests wait for the mixer's own thread to consume audio, so they poll
// with short sleeps up to a generous bound; they check that things happen,
// never how fast.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/SdlAudioBackend.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

// Plays generated tones through a real SDL mixer on the dummy driver and checks each voice on two
// levels: IsPlaying for the backend's own account and IsOnDevice for the mixer behind it. The
// fixture selects the driver through the environment before a test opens its backend. Since the
// mixer consumes sound on its own thread, the tests sleep and then call Advance with the same
// amount of time. Only one backend can be open at once, so each test has to close its own before
// another opens.
constexpr int kRate = 22050;

class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv may become invalid once
    // setenv changes the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
      previousDriver_ = old;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (previousDriver_) {
      setenv("SDL_AUDIODRIVER", previousDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  std::unique_ptr<SdlAudioBackend> OpenDummy() {
    std::string error;
    auto backend = SdlAudioBackend::Open(SdlAudioBackend::Settings{}, &error);
    // An ASSERT cannot be used in a function that returns a value, so this only records the
    // failure and each caller has to check for null before going on.
    EXPECT_NE(backend, nullptr) << error;
    return backend;
  }

  // Advances by real time until the voice ends; false if it never does.
  static bool WaitUntilEnded(AudioBackend& backend, VoiceId voice, int maxMilliseconds = 5000) {
    // Gives up after a nominal 5000 / 5 = 1000 rounds. The count adds up requested delays, so the
    // real wait can be longer.
    for (int waited = 0; waited < maxMilliseconds && backend.IsPlaying(voice); waited += 5) {
      SDL_Delay(5);
      backend.Advance(0.005);
    }
    return !backend.IsPlaying(voice);
  }

  // Empty means that the variable was not set, in which case TearDown removes it instead of
  // leaving an empty value behind.
  std::optional<std::string> previousDriver_;
};

TEST_F(SdlAudioBackendTest, TheDummyDriverOpensAndAPcmClipPlaysOnTheDeviceUntilItEnds) {
  auto backend = OpenDummy();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->Name(), "sdl");
  EXPECT_EQ(backend->DriverName(), "dummy");
  EXPECT_GT(backend->Frequency(), 0);

  const AudioClip clip = AudioClip::FromPcm("beep", kRate, 1, testing::Tone(kRate, 1, 0.1));
  // Preparing ahead is optional: the other tests go straight to StartVoice with clips that also
  // reach the device.
  backend->PrepareClip(clip);
  const VoiceId voice = backend->StartVoice(clip, VoiceSettings{0.5f, false, 0.0});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_TRUE(backend->IsOnDevice(voice));
  EXPECT_FLOAT_EQ(backend->VoiceVolume(voice), 0.5f);

  EXPECT_TRUE(WaitUntilEnded(*backend, voice));
  EXPECT_FALSE(backend->IsOnDevice(voice));
}

TEST_F(SdlAudioBackendTest, ALoopOutlastsItsClipUntilStopped) {
  auto backend = OpenDummy();
  ASSERT_NE(backend, nullptr);
  // The one stereo clip among these tests; the others are mono.
  const AudioClip clip = AudioClip::FromPcm("hum", kRate, 2, testing::Tone(kRate, 2, 0.05));
  const VoiceId voice = backend->StartVoice(clip, VoiceSettings{1.0f, true, 0.0});
  // 40 rounds of 5 ms are 0.2 s, about four passes of the 0.05 s clip.
  for (int i = 0; i < 40; ++i) {  // several passes of the clip
    SDL_Delay(5);
    backend->Advance(0.005);
  }
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_TRUE(backend->IsOnDevice(voice));
  EXPECT_LT(backend->VoicePosition(voice), 0.05);

  backend->SetVoicePaused(voice, true);
  EXPECT_TRUE(backend->IsPaused(voice));
  // The voice is stopped while paused, and even then it must give up its place on the device.
  backend->StopVoice(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->IsOnDevice(voice));
}

TEST_F(SdlAudioBackendTest, StartingPartWayPlaysTheTailAndALoopThenCarriesOnWhole) {
  auto backend = OpenDummy();
  ASSERT_NE(backend, nullptr);
  const AudioClip clip = AudioClip::FromPcm("tail", kRate, 1, testing::Tone(kRate, 1, 0.2));
  // Starting at 0.15 s of 0.2 s leaves a tail of 0.05 s to play.
  const VoiceId once = backend->StartVoice(clip, VoiceSettings{1.0f, false, 0.15});
  EXPECT_TRUE(backend->IsOnDevice(once));
  EXPECT_TRUE(WaitUntilEnded(*backend, once));

  // Only 0.01 s is left of this first pass, so the 0.2 s of waiting below runs well into the next
  // one, which has to start from the beginning of the clip.
  const VoiceId looped = backend->StartVoice(clip, VoiceSettings{1.0f, true, 0.19});
  for (int i = 0; i < 40; ++i) {
    SDL_Delay(5);
    backend->Advance(0.005);
  }
  EXPECT_TRUE(backend->IsOnDevice(looped));
  backend->StopAll();
  EXPECT_FALSE(backend->IsPlaying(looped));
}

TEST_F(SdlAudioBackendTest, AClipReplacedInTheLibraryLetsTheOldSoundPlayOnAndTheNextPlayTakesTheNew) {
  auto backend = OpenDummy();
  ASSERT_NE(backend, nullptr);
  AudioClipLibrary library;
  const AudioClip& music = library.Add(AudioClip::FromPcm("music", kRate, 1, testing::Tone(kRate, 1, 0.05)));
  const VoiceId old = backend->StartVoice(music, VoiceSettings{1.0f, true, 0.0});
  // Adding under the same name replaces the content behind the `music` reference, which stays
  // valid. The voice already looping must keep the old samples, so they have to outlive the
  // replacement.
  library.Add(AudioClip::FromPcm("music", kRate, 1, testing::Tone(kRate, 1, 0.08, 660.0)));

  const VoiceId next = backend->StartVoice(music, VoiceSettings{1.0f, false, 0.0});
  EXPECT_TRUE(backend->IsOnDevice(next));
  // 30 rounds of 5 ms are 0.15 s, about three passes of the old 0.05 s sound.
  for (int i = 0; i < 30; ++i) {  // past the old sound's end: the loop goes round on it
    SDL_Delay(5);
    backend->Advance(0.005);
  }
  EXPECT_TRUE(backend->IsPlaying(old));
  EXPECT_TRUE(backend->IsOnDevice(old));
  backend->StopVoice(old);
  // The new sound lasts 0.08 s and may already have ended during the loop above; the wait then
  // returns at once.
  EXPECT_TRUE(WaitUntilEnded(*backend, next));

  // Once nothing plays the old sound, it goes at the next conversion; playing on is safe.
  const AudioClip other = AudioClip::FromPcm("other", kRate, 1, testing::Tone(kRate, 1, 0.02));
  EXPECT_TRUE(WaitUntilEnded(*backend, backend->StartVoice(other, {})));
  EXPECT_TRUE(WaitUntilEnded(*backend, backend->StartVoice(music, {})));
}

TEST_F(SdlAudioBackendTest, AClipWithoutSamplesKeepsTimeSilently) {
  auto backend = OpenDummy();
  ASSERT_NE(backend, nullptr);
  const AudioClip clip("timing", 0.5f);
  const VoiceId voice = backend->StartVoice(clip, {});
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->IsOnDevice(voice));
  // No sleep is needed: with nothing on the device, the voice ends by the time given to Advance,
  // here twice 0.25 s for a 0.5 s clip.
  backend->Advance(0.25);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Advance(0.25);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(SdlAudioBackendTest, TheMixerOpensOnceAtATimeAndAgainAfterClosing) {
  auto first = OpenDummy();
  ASSERT_NE(first, nullptr);
  std::string error;
  EXPECT_EQ(SdlAudioBackend::Open(SdlAudioBackend::Settings{}, &error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos);
  // The first backend has to be gone before the next Open, which would otherwise be refused like
  // the one above.
  first.reset();
  EXPECT_NE(OpenDummy(), nullptr);
}

TEST_F(SdlAudioBackendTest, ADeviceThatCannotOpenFallsBackToTheNullBackendWithTheReasonLogged) {
  SdlAudioBackend::Settings settings;
  // The fixture has set the environment to the dummy driver, so the failure below also shows that
  // this setting takes precedence.
  settings.driver = "no-such-driver";
  std::string error;
  EXPECT_EQ(SdlAudioBackend::Open(settings, &error), nullptr);
  EXPECT_NE(error.find("cannot start"), std::string::npos) << error;

  // Capturing starts after the direct Open has failed, so the message found below comes from
  // OpenOrNull.
  testsupport::LogCapture capture;
  std::unique_ptr<AudioBackend> backend = SdlAudioBackend::OpenOrNull(settings);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->Name(), "null");
  EXPECT_NE(capture.Text().find("playing silently"), std::string::npos);

  // The fall-back still plays by the clock.
  const AudioClip clip("clip", 0.25f);
  const VoiceId voice = backend->StartVoice(clip, {});
  backend->Advance(0.25);
  EXPECT_FALSE(backend->IsPlaying(voice));

  // A failed open leaves SDL ready for the next one.
  EXPECT_NE(OpenDummy(), nullptr);
}

TEST_F(SdlAudioBackendTest, ASceneSourcePlaysThroughTheDeviceAndPausesWithTheApplication) {
  auto device = OpenDummy();
  ASSERT_NE(device, nullptr);
  const AudioClip clip = AudioClip::FromPcm("music", kRate, 1, testing::Tone(kRate, 1, 0.2));
  {
    // The scene lives in an inner block so that it ends before the device it plays on, which the
    // test owns and inspects afterwards.
    Scene scene;
    HeadlessDriver driver(scene);
    AudioListener& listener = scene.CreateObject("Listener").AddComponent<AudioListener>(device.get());
    AudioSource& source = scene.CreateObject("Music").AddComponent<AudioSource>(&clip);
    source.SetLoop(true);
    source.Play();
    // Checked before any frame has run: Play itself puts the voice on the device.
    EXPECT_TRUE(device->IsOnDevice(source.ClipVoice()));
    listener.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device->VoiceVolume(source.ClipVoice()), 0.5f);

    scene.SendApplicationPause(true);
    EXPECT_TRUE(device->IsAllPaused());
    scene.SendApplicationPause(false);
    driver.Step(3);
    EXPECT_TRUE(source.IsPlaying());
  }
  // The scene ended: its voices are gone from the device, which stays open.
  EXPECT_FALSE(device->IsAllPaused());
  // Asks SDL_mixer directly, not the backend's own account, using each voice slot as the channel
  // number.
  for (int slot = 0; slot < device->VoiceCapacity(); ++slot) {
    EXPECT_EQ(Mix_Playing(slot), 0);
  }
}

}  // namespace
}  // namespace engine
