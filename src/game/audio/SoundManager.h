// The sound manager: the game's short effects through a pool of audio
// sources, the one music track and its fades, and the three player switches
// (music, effects, vibration), kept in the saved store.
//
// The manager is itself the pool: its children are audio sources made from
// one template, handed out for each effect and hidden again when the clip has
// had its length. That return waits real seconds, as the sound itself runs on
// the device's clock: the revival countdown beeps at time scale 0, and a wait
// in scaled time would keep its sources out of the pool until play resumed.
// The repeat rule of a record (isCanOverride / delayNextPlay) is judged on
// game time instead, where the things that make the sounds live.
//
// Clips come from the scene's clip library by the record's clip name. A
// record whose clip is not there (the headless simulator has no clips at all)
// is silent but otherwise plays as usual: it is counted, its last play time
// is kept and the play reports success, so what the game does around its
// sounds does not depend on whether anyone can hear them. It hands back no
// source, as nothing sounds.
//
// The music plays only on the home screen. Its fades are volume tweens under
// the id "BgMusicVolume" in real time, so a paused game still fades. The
// switches are read from the store when the manager is created (default 1),
// written the moment they change, and the effect switch silences every play
// operation, which then returns false or null.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/routine/Routine.h"
#include "game/audio/SingleSound.h"
#include "game/audio/SingleSoundFx.h"
#include "game/audio/SoundToggleType.h"
#include "game/core/Singleton.h"
#include "game/util/GenericObjectActivePooling.h"

namespace engine {
class AudioClip;
class AudioClipLibrary;
}  // namespace engine

namespace game {

struct SoundSceneValues;

class SoundManager : public GenericObjectActivePooling<engine::AudioSource> {
 public:
  static constexpr std::string_view kBgMusicVolumeTween = "BgMusicVolume";
  static constexpr float kBgMusicFadeSeconds = 0.5f;
  static constexpr int kDefaultVibrateMilliseconds = 15;

  static SoundManager* Instance() { return SelfInstance<SoundManager>::Get(); }

  SoundManager();

  // The music source (a looping child whose clip is the music track); may be null.
  engine::AudioSource* bgMusic = nullptr;
  // One record per SingleSoundFx id, indexed by the id.
  std::vector<SingleSound> singleSounds;
  int bgMusicValue = 1;
  int soundFxValue = 1;
  int vibrateValue = 1;

  // Takes the records and the music clip from the values; clips are found in
  // `clips` by name at each play (kept: it must outlive the scene; null leaves
  // every sound silent).
  void Configure(const SoundSceneValues& values, const engine::AudioClipLibrary* clips);
  // Makes `count` hidden sources now, so the first sounds of a level take no new objects.
  void Prewarm(int count);

  // Reads the switches from the store; with isPlayBgSound and the music switch on, fades the music in.
  void InitSound(bool isPlayBgSound);
  // Sets a switch and stores it under its name; the music switch is applied at once.
  void SetToggle(SoundToggleType type, int val);
  int GetToggle(SoundToggleType type) const;
  // Music switch off: fade out. On: fade in, but only while the home screen shows.
  void TurnOnOffBgMusic();
  void FadeInBgMusic();
  void FadeOutBgMusic();
  // Leaving the home screen for a level, and coming back.
  void ChangeHomeToInGame();
  void ChangeInGameToHome();

  bool SoundFxTurnOn() const { return soundFxValue == 1; }
  void PlayButtonSound() { PlaySingleSoundFx(SingleSoundFx::Tap, false); }

  // Whether the effect played (a record without a clip plays silently and counts).
  bool PlaySingleSoundFx(SingleSoundFx id, bool isVibrate);
  // A record held by the caller (a gun's shot); its own lastPlayTime is kept in it.
  bool PlaySingleSoundFx(SingleSound& sound, bool isVibrate);
  // A bare clip, with no repeat limit.
  bool PlaySingleSoundFx(const engine::AudioClip& clip, bool isVibrate);
  // The same, handing back the source that plays, so the caller can stop a
  // long sound early (the slot machine's roll); null when nothing sounds.
  engine::AudioSource* PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate);
  engine::AudioSource* PlayAndReturnSingleSoundFx(SingleSound& sound, bool isVibrate);
  // Plays id1, and id2 when id1's clip has had its length.
  void PlayTwoSingleSoundFx(SingleSoundFx id1, SingleSoundFx id2, bool isVibrate);

  // A short buzz when the vibration switch is on (through the scene's platform services).
  void Vibrate() { Vibrate(kDefaultVibrateMilliseconds); }
  void Vibrate(long milliseconds);

  // How often the id's record played (silent plays included), for tests and reports.
  int PlayCount(SingleSoundFx id) const;
  // The clip a record of the manager plays, or null.
  const engine::AudioClip* ClipOf(SingleSoundFx id) const;
  // Sources handed out and not yet back.
  int SourcesInUse() const;

  // Hides the source; a fade its last user started on it ends here, so the
  // next sound it is handed to is not faded or stopped by it.
  void ReturnToPool(engine::AudioSource* source) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Steps 1-5 of every play: the switch, the repeat rule, a source, its return, the buzz.
  engine::AudioSource* PlayRecord(SingleSound& sound, const engine::AudioClip* clip, bool isVibrate, bool& played);
  engine::AudioSource* PlayById(SingleSoundFx id, bool isVibrate, bool& played);
  engine::AudioSource* StartSource(const engine::AudioClip& clip);
  bool IsHomeScreenShowing() const;
  void ReadToggles();
  float Now() const;

  engine::Routine DelayReturnSource(engine::AudioSource* source, float seconds);
  engine::Routine DelayPlaySecond(SingleSoundFx id, float seconds, bool isVibrate);

  engine::Prefab sourceTemplate_;
  const engine::AudioClipLibrary* clips_ = nullptr;
  std::array<int, kSingleSoundFxCount> playCounts_{};
};

// Plays through the scene's sound manager when there is one.
inline void PlaySound(SingleSoundFx id) {
  if (SoundManager* sounds = SoundManager::Instance()) {
    sounds->PlaySingleSoundFx(id, false);
  }
}

}  // namespace game
