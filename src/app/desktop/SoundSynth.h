// The game's sounds, made at start from a few oscillators instead of shipped
// as files, and the desktop's audio device.
//
// Every SingleSoundFx id gets one short mono clip named after the id ("Tap",
// "GateOpen", ...), plus the home screen's music loop under the clip name
// the sounds data gives the track (sounds.json's bgMusic, "BgMusic"). Each recipe is a handful of
// layers (a tone with a pitch sweep, or filtered noise) with their own
// envelopes, mixed in float and written as 16-bit PCM. A sound's noise comes
// from a small generator seeded by the sound's id, so the same build makes
// the same samples on every machine and run; it is cosmetic randomness and
// never touches the scene's generator.
//
// The music is rendered onto a ring of exactly its loop length: a note that
// rings past the end carries on at the start, so the loop joins without a
// click, like a tape loop cut on the beat.
//
// OpenDesktopAudio is the front end's one call: it opens the SDL mixer (or,
// when there is no usable device, the silent null backend, logged), makes
// every clip and lets the backend convert them up front, so the first shot of
// a level does not stall on a conversion.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "game/audio/SingleSoundFx.h"

namespace game {
class GunData;
struct StaffSceneValues;
}

namespace app {

inline constexpr int kSynthSampleRate = 22050;
// The music loop's clip name when the sounds data names none.
inline constexpr std::string_view kBgMusicClipName = "BgMusic";

// One effect's clip, named after its id (empty name and no samples outside the enumeration).
engine::AudioClip SynthesiseSoundFx(game::SingleSoundFx id, int sampleRate = kSynthSampleRate);
// The music loop, under the clip name the sounds data gives the track (its bgMusic).
engine::AudioClip SynthesiseBgMusic(int sampleRate = kSynthSampleRate, std::string_view clipName = kBgMusicClipName);
// A gun's shot for the clip name its record carries ("gun_cannon_shot"): the
// name picks the character (cannons and launchers boom, a gatling ticks, a
// rifle cracks) and, through its letters, the pitch, so every gun sounds its own.
engine::AudioClip SynthesiseGunShot(std::string_view clipName, int sampleRate = kSynthSampleRate);
// Adds all 61 effects and the music loop, named musicClip, to the library
// (replacing clips of the same names).
void AddSynthesisedSounds(engine::AudioClipLibrary& library, int sampleRate = kSynthSampleRate,
                          std::string_view musicClip = kBgMusicClipName);
// Adds a shot for every gun's shootSound clip the catalogue names.
void AddGunShotSounds(engine::AudioClipLibrary& library, const game::GunData& guns,
                      int sampleRate = kSynthSampleRate);

// A repair crew member's work sound for the clip name his record carries
// ("StaffHammerFix"): the name picks the tool (a hammer's clang, a
// wrench's ratchet, a welder's hiss and crackle, a hose's rush of water)
// and, through its letters, a touch of pitch.
engine::AudioClip SynthesiseWorkSound(std::string_view clipName, int sampleRate = kSynthSampleRate);
// Adds a work sound for every crew member's fixSound clip the scene names.
void AddWorkSounds(engine::AudioClipLibrary& library, const std::vector<game::StaffSceneValues>& staffs,
                   int sampleRate = kSynthSampleRate);

// What the desktop front end keeps for as long as it runs scenes: the device
// and the clips. Hand both to the level scene (its AudioListener plays on
// `backend`, its SoundManager finds its clips in `clips`). Destroy scenes
// before this.
struct DesktopAudio {
  std::unique_ptr<engine::AudioBackend> backend;  // never null: the SDL mixer or the null backend
  std::unique_ptr<engine::AudioClipLibrary> clips;
  bool isDevice = false;  // a real mixer is open (false: silent fallback)
};

struct DesktopAudioSettings {
  // An SDL audio driver name; empty lets SDL choose (SDL_AUDIODRIVER is honoured).
  std::string_view driver;
  // Skip the device entirely (--mute or a headless screenshot run): the null backend.
  bool isSilent = false;
  // The gun catalogue whose shots need clips (null: effects and music only).
  const game::GunData* guns = nullptr;
  // The repair crew whose work sounds need clips (null: none).
  const std::vector<game::StaffSceneValues>* staffs = nullptr;
  // The clip name the sounds data gives the music (sounds.json's bgMusic).
  std::string_view bgMusicClip = kBgMusicClipName;
};

DesktopAudio OpenDesktopAudio(const DesktopAudioSettings& settings = {});

}  // namespace app
