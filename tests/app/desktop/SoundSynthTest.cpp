// The synthesised sounds: one clip per effect id and the music loop, each
// audible, within its length and peak bounds, different from every other,
// the same on every run; the loop joins without a click; and the desktop
// audio opens on SDL's dummy driver (or falls back to silence) with every
// clip in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "game/audio/SingleSound.h"
#include "game/audio/SingleSoundFx.h"
#include "game/combat/GunData.h"
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/combat/StaffSceneValues.h"
#include "game/flow/GameData.h"
#include "support/ShippedGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundObjects.h"
#include "game/audio/SoundSceneValues.h"
#include "game/core/SavedStore.h"

namespace {

using game::SingleSoundFx;

// The gun catalogue's shot records as data/guns.json names them (only what
// the sounds need, so this does not hang on the rest of the game's tables).
game::GunData ShippedGunShots() {
  std::ifstream in(std::string(RAILGUARD_SOURCE_DATA_DIR) + "/guns.json");
  const nlohmann::json doc = nlohmann::json::parse(in);
  game::GunData guns;
  for (const nlohmann::json& gun : doc.at("guns")) {  // entry 0, the None placeholder, has no shot
    game::GunInfo info;
    if (gun.contains("shootSound")) {
      info.shootSound.clip = gun.at("shootSound").at("clip").get<std::string>();
    }
    guns.guns.push_back(info);
  }
  return guns;
}

struct Measure {
  double seconds = 0.0;
  int peak = 0;
  double rms = 0.0;
  int firstAbs = 0;
  int lastAbs = 0;
};

Measure Measured(const engine::AudioClip& clip) {
  Measure m;
  const engine::PcmData& pcm = *clip.Pcm();
  m.seconds = pcm.Seconds();
  double sum = 0.0;
  for (const std::int16_t s : pcm.samples) {
    m.peak = std::max(m.peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  m.rms = std::sqrt(sum / static_cast<double>(pcm.samples.size())) / 32767.0;
  m.firstAbs = std::abs(static_cast<int>(pcm.samples.front()));
  m.lastAbs = std::abs(static_cast<int>(pcm.samples.back()));
  return m;
}

std::uint64_t Fingerprint(const engine::AudioClip& clip) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::int16_t s : clip.Pcm()->samples) {
    hash = (hash ^ static_cast<std::uint16_t>(s)) * 1099511628211ull;
  }
  return hash;
}

TEST(SoundSynth, EveryEffectIsAShortAudibleMonoClipNamedAfterItsId) {
  for (int i = 0; i < game::kSingleSoundFxCount; ++i) {
    const auto id = static_cast<SingleSoundFx>(i);
    const engine::AudioClip clip = app::SynthesiseSoundFx(id);
    const std::string name(game::SingleSoundFxName(id));
    ASSERT_TRUE(clip.HasPcm()) << name;
    EXPECT_EQ(clip.Name(), name);
    EXPECT_EQ(clip.Pcm()->sampleRate, app::kSynthSampleRate) << name;
    EXPECT_EQ(clip.Pcm()->channels, 1) << name;
    const Measure m = Measured(clip);
    // The slot machine's roll runs while the reels spin; everything else is a moment.
    const double longest = id == SingleSoundFx::RollAbility ? 3.0 : 2.5;
    EXPECT_GE(m.seconds, 0.03) << name;
    EXPECT_LE(m.seconds, longest) << name;
    EXPECT_GE(m.peak, 32767 * 3 / 10) << name << " is too quiet to hear over the fight";
    EXPECT_LE(m.peak, 32767 * 9 / 10) << name << " leaves no headroom for overlapping sounds";
    EXPECT_GT(m.rms, 0.01) << name << " is next to silent";
    // Starts and ends at rest, so no effect clicks as it comes or goes.
    EXPECT_LE(m.firstAbs, 400) << name;
    EXPECT_LE(m.lastAbs, 400) << name;
  }
}

TEST(SoundSynth, NoTwoSoundsAreTheSameAndEachIsTheSameOnEveryRun) {
  std::map<std::uint64_t, std::string> seen;
  for (int i = 0; i < game::kSingleSoundFxCount; ++i) {
    const auto id = static_cast<SingleSoundFx>(i);
    const engine::AudioClip clip = app::SynthesiseSoundFx(id);
    const engine::AudioClip again = app::SynthesiseSoundFx(id);
    EXPECT_EQ(clip.Pcm()->samples, again.Pcm()->samples) << clip.Name();
    const auto [where, isNew] = seen.emplace(Fingerprint(clip), clip.Name());
    EXPECT_TRUE(isNew) << clip.Name() << " sounds exactly like " << where->second;
  }
  EXPECT_EQ(app::SynthesiseBgMusic().Pcm()->samples, app::SynthesiseBgMusic().Pcm()->samples);
}

TEST(SoundSynth, TheMusicIsALoopOfSomeSecondsWhoseEndsJoinWithoutAClick) {
  const engine::AudioClip music = app::SynthesiseBgMusic();
  ASSERT_TRUE(music.HasPcm());
  EXPECT_EQ(music.Name(), "BgMusic");
  const Measure m = Measured(music);
  EXPECT_GE(m.seconds, 8.0);
  EXPECT_LE(m.seconds, 16.0);
  EXPECT_GT(m.rms, 0.05);
  EXPECT_LE(m.peak, 32767 * 8 / 10);

  // A click is a break in the wave's course: where the track wraps round, the
  // first sample must carry on from the last two as any sample inside does
  // from the two before it (a cut-off note would jump instead).
  const std::vector<std::int16_t>& s = music.Pcm()->samples;
  const auto bend = [&](std::size_t a, std::size_t b, std::size_t c) {
    return std::abs(static_cast<int>(s[c]) - 2 * static_cast<int>(s[b]) + static_cast<int>(s[a]));
  };
  std::vector<int> bends;
  bends.reserve(s.size());
  for (std::size_t i = 2; i < s.size(); ++i) {
    bends.push_back(bend(i - 2, i - 1, i));
  }
  std::sort(bends.begin(), bends.end());
  const int usual = bends[bends.size() * 99 / 100];
  const std::size_t n = s.size();
  EXPECT_LE(bend(n - 2, n - 1, 0), usual);
  EXPECT_LE(bend(n - 1, 0, 1), usual);
}

TEST(SoundSynth, OtherSampleRatesKeepTheLengths) {
  for (const SingleSoundFx id : {SingleSoundFx::Tap, SingleSoundFx::Win, SingleSoundFx::RollAbility}) {
    const engine::AudioClip low = app::SynthesiseSoundFx(id, 22050);
    const engine::AudioClip high = app::SynthesiseSoundFx(id, 44100);
    EXPECT_EQ(high.Pcm()->sampleRate, 44100);
    EXPECT_NEAR(low.Length(), high.Length(), 0.001) << low.Name();
  }
  EXPECT_NEAR(app::SynthesiseBgMusic(44100).Length(), app::SynthesiseBgMusic(22050).Length(), 1e-4);
}

TEST(SoundSynth, EveryShippedGunGetsItsOwnAudibleShot) {
  const game::GunData guns = ShippedGunShots();
  engine::AudioClipLibrary library;
  app::AddGunShotSounds(library, guns);
  std::map<std::uint64_t, std::string> seen;
  int named = 0;
  for (const game::GunInfo& gun : guns.guns) {
    if (gun.shootSound.clip.empty()) {
      continue;  // the None placeholder
    }
    ++named;
    const engine::AudioClip* clip = library.Find(gun.shootSound.clip);
    ASSERT_NE(clip, nullptr) << gun.shootSound.clip;
    const Measure m = Measured(*clip);
    // A shot repeats every few tenths of a second: it must be short and leave room.
    EXPECT_LE(m.seconds, 0.6) << clip->Name();
    EXPECT_GE(m.peak, 32767 / 4) << clip->Name();
    EXPECT_LE(m.peak, 32767 * 7 / 10) << clip->Name();
    EXPECT_LE(m.lastAbs, 400) << clip->Name();
    EXPECT_TRUE(seen.emplace(Fingerprint(*clip), clip->Name()).second) << clip->Name();
  }
  EXPECT_GT(named, 0);
  EXPECT_EQ(app::SynthesiseGunShot("gun_af1_shot").Pcm()->samples,
            app::SynthesiseGunShot("gun_af1_shot").Pcm()->samples);
}

TEST(SoundSynth, EveryShippedRepairCrewMemberGetsHisOwnAudibleWorkSound) {
  const std::vector<game::StaffSceneValues>& staffs = testsupport::ShippedGameData().scene.staffs;
  engine::AudioClipLibrary library;
  app::AddWorkSounds(library, staffs);
  std::map<std::uint64_t, std::string> seen;
  ASSERT_FALSE(staffs.empty());
  for (const game::StaffSceneValues& staff : staffs) {
    const engine::AudioClip* clip = library.Find(staff.fixSound.clip);
    ASSERT_NE(clip, nullptr) << staff.fixSound.clip;
    const Measure m = Measured(*clip);
    // One sound per swing of a work animation under a second long.
    EXPECT_LE(m.seconds, 0.8) << clip->Name();
    EXPECT_GE(m.peak, 32767 / 5) << clip->Name();
    EXPECT_LE(m.peak, 32767 * 7 / 10) << clip->Name();
    EXPECT_LE(m.lastAbs, 400) << clip->Name();
    EXPECT_TRUE(seen.emplace(Fingerprint(*clip), clip->Name()).second) << clip->Name();
  }
}

TEST(SoundSynth, TheLibraryGetsEveryEffectAndTheMusic) {
  engine::AudioClipLibrary library;
  app::AddSynthesisedSounds(library);
  EXPECT_EQ(library.Count(), static_cast<std::size_t>(game::kSingleSoundFxCount) + 1);
  for (int i = 0; i < game::kSingleSoundFxCount; ++i) {
    EXPECT_TRUE(library.Has(game::SingleSoundFxName(static_cast<SingleSoundFx>(i)))) << i;
  }
  EXPECT_TRUE(library.Has(app::kBgMusicClipName));
}

TEST(SoundSynth, TheDesktopAudioOpensOnTheDummyDriverOrFallsBackToSilence) {
  {
    app::DesktopAudioSettings dummy;
    dummy.driver = "dummy";
    const game::GunData guns = ShippedGunShots();
    dummy.guns = &guns;
    const app::DesktopAudio audio = app::OpenDesktopAudio(dummy);
    ASSERT_NE(audio.backend, nullptr);
    ASSERT_NE(audio.clips, nullptr);
    EXPECT_EQ(audio.isDevice, audio.backend->Name() == "sdl");
    EXPECT_TRUE(audio.clips->Has("gun_af1_shot"));
    EXPECT_NE(audio.backend->StartVoice(*audio.clips->Find("Tap"), {}), 0u);
  }
  app::DesktopAudioSettings mute;
  mute.isSilent = true;
  const app::DesktopAudio silent = app::OpenDesktopAudio(mute);
  EXPECT_FALSE(silent.isDevice);
  EXPECT_EQ(silent.backend->Name(), "null");
  EXPECT_TRUE(silent.clips->Has("BgMusic"));
}

// The home music as the window plays it: the synthesised loop under the
// sounds data's name, on the SDL mixer (dummy driver), faded in and out on
// real time while the game's clock stands still, looping past its length.
TEST(SoundSynth, TheHomeMusicLoopsOnTheDeviceAndFadesOnRealTime) {
  app::DesktopAudioSettings dummy;
  dummy.driver = "dummy";
  dummy.bgMusicClip = testsupport::ShippedGameData().sounds.bgMusic;
  const app::DesktopAudio audio = app::OpenDesktopAudio(dummy);
  if (!audio.isDevice) {
    GTEST_SKIP() << "no SDL mixer on this machine";
  }
  ASSERT_TRUE(audio.clips->Has(dummy.bgMusicClip));
  engine::MemoryStore store;
  game::SavedStore::Bind(store);
  engine::Scene scene{1};
  engine::HeadlessDriver driver{scene};
  game::SoundManager& sounds =
      *game::BuildSoundObjects(scene, game::SoundSetup{&testsupport::ShippedGameData().sounds, audio.clips.get(),
                                                       audio.backend.get()})
           .soundManager;
  engine::AudioSource& music = *sounds.bgMusic;
  driver.Step();
  scene.GetTime().SetTimeScale(0.0f);  // the fades must not wait for the game
  sounds.InitSound(true);
  driver.StepSeconds(0.25);
  const engine::VoiceId voice = music.ClipVoice();
  ASSERT_NE(voice, 0u);
  const float halfway = audio.backend->VoiceVolume(voice);
  EXPECT_GT(halfway, 0.1f);
  EXPECT_LT(halfway, 0.95f);
  driver.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(audio.backend->VoiceVolume(voice), 1.0f);
  const double loop = audio.clips->Find(dummy.bgMusicClip)->Length();
  driver.StepSeconds(loop + 1.0);
  EXPECT_TRUE(audio.backend->IsPlaying(voice)) << "the loop outlasts its clip";
  EXPECT_EQ(music.ClipVoice(), voice) << "never restarted";

  sounds.ChangeHomeToInGame();
  driver.StepSeconds(0.25);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_LT(audio.backend->VoiceVolume(voice), 0.9f);
  driver.StepSeconds(0.5);
  EXPECT_FALSE(music.IsPlaying()) << "stopped once faded out";
}

}  // namespace
