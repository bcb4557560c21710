// What plays sound: voices started from clips, each with its own volume,
// loop flag and pause, on whatever device (or none) the backend drives.
//
// Sources talk to a backend through voice ids; an id stays valid until its
// voice ends (the clip ran out, Stop, or the voice was taken for a newer one
// when all were busy), after which every call on it is a harmless no-op and
// IsPlaying answers false. Ids are never reused: each carries its slot's
// generation.
//
// Time: Advance is called once per frame with the real (unscaled) seconds of
// that frame. Sound follows real time like a device does, so a time scale of
// 0 (pause popup, revival countdown) does not stop it; only SetAllPaused
// (the application went to the background) and per-voice pauses do. A voice
// ends, as far as the game is told, in the first Advance at which its clip has
// run out; a looping voice never ends on its own. All calls come from the main
// thread; a backend that has a device thread keeps that to itself.
//
// Volumes are final (source volume x master volume, already muted), 0..1.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

// 0 never names a voice.
using VoiceId = std::uint64_t;

struct VoiceSettings {
  float volume = 1.0f;
  bool isLooping = false;
  // Where in the clip to start, seconds.
  double startSeconds = 0.0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "null", "sdl": for logs and reports.
  virtual std::string_view Name() const = 0;
  // How many voices can sound at once; starting one more takes the oldest.
  virtual int VoiceCapacity() const = 0;

  // Converts a clip ahead of its first play (decoding, device format). Optional.
  virtual void PrepareClip(const AudioClip& /*clip*/) {}

  // 0 when nothing could start (logged).
  virtual VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void SetVoiceLooping(VoiceId voice, bool looping) = 0;
  // Jumps to a time in the clip (clamped to its length).
  virtual void SeekVoice(VoiceId voice, double seconds) = 0;

  // Started and not yet ended or stopped; a paused voice still counts.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Seconds into the clip (wrapped for loops); 0 for an ended voice.
  virtual double VoicePosition(VoiceId voice) const = 0;
  // The volume last set; 0 for an ended voice.
  virtual float VoiceVolume(VoiceId voice) const = 0;

  // Holds every voice where it is (their own pause flags are kept) or lets them go on.
  virtual void SetAllPaused(bool paused) = 0;
  virtual bool IsAllPaused() const = 0;
  virtual void StopAll() = 0;

  virtual void Advance(double realSeconds) = 0;
};

}  // namespace engine
