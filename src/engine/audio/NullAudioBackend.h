// A backend without a device, for headless runs and tests.
//
// It plays nothing but keeps every voice's clock exactly as a device would
// (see AudioBackend: real time, loops forever, ends at the clip's length) and
// writes each voice into a play log, so the game's sound logic (pools that
// wait for a clip to end, music fades, limits on repeats) runs unchanged and
// can be checked. The clock is the sum of the seconds it was advanced by.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayLog.h"
#include "engine/audio/VoiceTable.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr int kDefaultVoices = 64;

  explicit NullAudioBackend(int voices = kDefaultVoices,
                            std::size_t logCapacity = AudioPlayLog::kDefaultCapacity);

  std::string_view Name() const override { return "null"; }
  int VoiceCapacity() const override { return voices_.Capacity(); }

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

  void SetAllPaused(bool paused) override { isAllPaused_ = paused; }
  bool IsAllPaused() const override { return isAllPaused_; }
  void StopAll() override;

  void Advance(double realSeconds) override;

  // Seconds advanced so far.
  double Now() const { return now_; }
  int PlayingCount() const;
  const AudioPlayLog& PlayLog() const { return log_; }
  AudioPlayLog& PlayLog() { return log_; }

 private:
  void EndSlot(std::uint32_t slot, double time, VoiceEnd reason);

  VoiceTable voices_;
  // The play-log record of each slot's current voice.
  std::vector<std::uint64_t> records_;
  AudioPlayLog log_;
  double now_ = 0.0;
  bool isAllPaused_ = false;
  bool hasWarnedFull_ = false;
};

}  // namespace engine
