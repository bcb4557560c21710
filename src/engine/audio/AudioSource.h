// A component that plays clips: one main clip (Play, loop, time, pause) plus
// any number of overlapping one-shots (up to kMaxOneShots at once; one more
// takes the place of the oldest).
//
// The source keeps the settings; the sound itself is voices on the scene
// AudioListener's backend, so a source's state is whatever its voices say:
// IsPlaying turns false by itself once every clip has run out, on the
// listener's real-time clock (see AudioListener). Volume, mute and the master
// volume are applied to every voice at once: effective = volume x master
// (x the one-shot's scale), or 0 when muted. Without a listener in the scene
// nothing plays (logged once per source).
//
// Pause belongs to the source: Pause holds everything it plays, UnPause lets
// it go on, Play restarts the main clip and un-pauses, Stop ends everything.
// A one-shot started while paused waits with the rest. Hiding the object (or
// disabling the component) stops the source, as pools rely on.
//
// Music fades are volume tweens on a source (FadeVolume, or the tween
// manager's Volume with Volume/SetVolume), not a separate channel: fades get
// ids, real time, callbacks and kill-by-id like any other tween.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioClip;
class AudioListener;

class AudioSource final : public Component {
 public:
  static constexpr int kMaxOneShots = 8;

  AudioSource() = default;
  explicit AudioSource(const AudioClip* clip) : clip_(clip) {}
  ~AudioSource() override;

  const AudioClip* Clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(const AudioClip* clip);

  // (Re)starts the clip from the start, or from the time set while stopped.
  void Play();
  // Plays a clip over whatever the source plays, at volume x volumeScale; it
  // neither loops nor changes Clip().
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // Something of this source sounds: neither ended nor paused by Pause (a
  // listener-wide hold, such as the application in the background, does not count).
  bool IsPlaying() const;
  bool IsPaused() const { return isPaused_; }

  float Volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool IsLooping() const { return isLooping_; }
  void SetLoop(bool loop);
  bool IsMuted() const { return isMuted_; }
  void SetMute(bool mute);
  // Seconds into the main clip. Set while stopped, it is where the next Play starts.
  float Time() const;
  void SetTime(float seconds);

  // What the listener hears of the main clip: volume x master, 0 when muted.
  float EffectiveVolume() const;
  // A volume tween on this source, aimed at its object (it dies with it).
  // Scaled time unless made unscaled (SetUnscaledTime()).
  Tween FadeVolume(float volume, float duration);

  // The main clip's voice on the backend (0 when none): for tests and tools.
  VoiceId ClipVoice() const { return voice_; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioListener;

  struct OneShot {
    VoiceId voice = 0;
    float scale = 1.0f;
    std::uint64_t order = 0;
  };

  AudioListener* ResolveListener();
  AudioBackend* Backend() const;
  float MasterVolume() const;
  // Pushes the effective volumes to every live voice.
  void ApplyVolume();
  // Ends the voices (the listener calls it when it goes or changes backend).
  void StopVoices();
  void Detach();

  const AudioClip* clip_ = nullptr;
  AudioListener* listener_ = nullptr;
  VoiceId voice_ = 0;
  std::array<OneShot, kMaxOneShots> oneShots_{};
  std::uint64_t nextOneShotOrder_ = 1;
  float volume_ = 1.0f;
  float startTime_ = 0.0f;
  bool isLooping_ = false;
  bool isMuted_ = false;
  bool isPaused_ = false;
  bool hasWarnedNoListener_ = false;
};

}  // namespace engine
