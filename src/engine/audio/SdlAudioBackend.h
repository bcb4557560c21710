// The device backend: SDL2_mixer channels, one per voice.
//
// Open initialises SDL's audio subsystem and the mixer (Mix_OpenAudio); when
// either fails — no sound card, no server, a driver name that does not exist —
// it returns nullptr with the reason, and OpenOrNull logs that reason and
// hands back a NullAudioBackend instead, so a machine without sound runs the
// same game silently. SDL_AUDIODRIVER=dummy gives a working device that plays
// into nothing (tests, servers). The mixer is process-wide: only one backend
// can be open at a time.
//
// Clips with samples become mixer chunks on first play (or PrepareClip): the
// samples are wrapped in an in-memory WAV, which the mixer converts to the
// device's format. Chunks are cached by the clip's sample handle and freed
// when that handle is gone (at the next conversion), though a voice still
// sounding one plays it to its end first. A clip without samples plays as a
// silent voice that keeps time like the null backend's.
//
// Voice clocks advance by the real frame time (Advance) as on the null
// backend, but whether a voice with samples has ended is the device's word:
// Mix_Playing on its channel, asked on the main thread once per Advance. No
// mixer callback is used, so nothing of the game ever runs on the audio
// thread. Starting part-way into a clip plays the tail of the chunk in place
// (no copy); a looping voice then carries on with the whole clip. A loop
// switched on while playing takes effect when the current pass ends, and one
// switched off ends the sound at the end of the current pass.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceTable.h"

struct Mix_Chunk;

namespace engine {

struct PcmData;

class SdlAudioBackend final : public AudioBackend {
 public:
  struct Settings {
    // An SDL audio driver ("pulseaudio", "alsa", "dummy"); empty: SDL's choice,
    // which honours SDL_AUDIODRIVER. Ignored when SDL audio is already up.
    std::string driver;
    int frequency = 44100;
    int outputChannels = 2;
    int chunkSize = 1024;
    int voices = 32;
  };

  static std::unique_ptr<SdlAudioBackend> Open(const Settings& settings, std::string* error);
  // The SDL backend, or a NullAudioBackend when the device cannot open (logged).
  static std::unique_ptr<AudioBackend> OpenOrNull(const Settings& settings);

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view Name() const override { return "sdl"; }
  int VoiceCapacity() const override { return voices_.Capacity(); }
  void PrepareClip(const AudioClip& clip) override;

  VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings) override;
  void StopVoice(VoiceId voice) override;
  void SetVoicePaused(VoiceId voice, bool paused) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void SetVoiceLooping(VoiceId voice, bool looping) override;
  void SeekVoice(VoiceId voice, double seconds) override;

  bool IsPlaying(VoiceId voice) const override { return voices_.Find(voice) != nullptr; }
  bool IsPaused(VoiceId voice) const override { return voices_.IsPaused(voice); }
  double VoicePosition(VoiceId voice) const override { return voices_.Position(voice); }
  float VoiceVolume(VoiceId voice) const override { return voices_.Volume(voice); }

  void SetAllPaused(bool paused) override;
  bool IsAllPaused() const override { return isAllPaused_; }
  void StopAll() override;

  void Advance(double realSeconds) override;

  const std::string& DriverName() const { return driverName_; }
  int Frequency() const { return frequency_; }
  int OutputChannels() const { return outputChannels_; }
  // The voice is sounding on the device right now (false for silent voices).
  bool IsOnDevice(VoiceId voice) const;

 private:
  struct Channel {
    Mix_Chunk* chunk = nullptr;    // the whole clip (cached, not owned); nullptr: a silent voice
    Mix_Chunk* partial = nullptr;  // the tail being played after a seek (owned header only)
  };
  struct CachedChunk {
    std::weak_ptr<const PcmData> owner;
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioBackend(std::string driverName, int frequency, int outputChannels, int frameBytes, int voices);

  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void ReleaseChunk(Mix_Chunk* chunk);
  void PurgeDeadChunks();
  bool IsChunkInUse(const Mix_Chunk* chunk) const;
  // Starts the slot's channel at a time into its clip, honouring the pause flags.
  void StartChannel(std::uint32_t slot, double seconds);
  void HaltChannel(std::uint32_t slot);
  void EndSlot(std::uint32_t slot);
  void ApplyDevicePause(std::uint32_t slot);
  bool IsDeviceVoice(std::uint32_t slot) const { return channels_[slot].chunk != nullptr; }

  VoiceTable voices_;
  std::vector<Channel> channels_;
  std::unordered_map<const PcmData*, CachedChunk> chunks_;
  // Chunks of clips that are gone, kept while a voice still sounds them.
  std::vector<Mix_Chunk*> orphans_;
  std::string driverName_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int frameBytes_ = 0;
  bool isAllPaused_ = false;
};

}  // namespace engine
