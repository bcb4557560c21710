/*
 * Simulates playback by moving voice clocks in a VoiceTable and logging every start and end.
 * StartVoice fills a slot and opens a record, and Advance moves the clocks and closes voices that
 * ran out. Each ending passes through EndSlot, which keeps table and log in step. Calls with an id
 * that finds no voice do nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

// records_ takes its size from voices_.Capacity(), so voices_ must stay declared before it.
NullAudioBackend::NullAudioBackend(int voices, std::size_t logCapacity)
    : voices_(voices), records_(static_cast<std::size_t>(voices_.Capacity()), 0), log_(logCapacity) {}

VoiceId NullAudioBackend::StartVoice(const AudioClip& clip, const VoiceSettings& settings) {
  bool stolen = false;
  const std::uint32_t slot = voices_.PickSlot(&stolen);
  if (stolen) {
    if (!hasWarnedFull_) {
      Log::Warn("audio: all {} voices busy; the oldest makes way for '{}'", voices_.Capacity(), clip.Name());
      hasWarnedFull_ = true;
    }
    // The old record has to be closed before records_[slot] is overwritten below, or it would stay
    // StillPlaying.
    EndSlot(slot, now_, VoiceEnd::Stolen);
  }
  const VoiceId id = voices_.Begin(slot, clip.Length(), settings);
  records_[slot] = log_.Begin(clip.Name(), now_, voices_.At(slot).volume, settings.isLooping);
  return id;
}

void NullAudioBackend::EndSlot(std::uint32_t slot, double time, VoiceEnd reason) {
  voices_.End(slot);
  log_.End(records_[slot], time, reason);
  records_[slot] = 0;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  if (voices_.Find(voice) != nullptr) {
    EndSlot(VoiceTable::SlotOf(voice), now_, VoiceEnd::Stopped);
  }
}

void NullAudioBackend::SetVoicePaused(VoiceId voice, bool paused) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->isPaused = paused;
  }
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

void NullAudioBackend::SetVoiceLooping(VoiceId voice, bool looping) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->isLooping = looping;
  }
}

void NullAudioBackend::SeekVoice(VoiceId voice, double seconds) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->position = VoiceTable::ClampToLength(*v, seconds);
  }
}

void NullAudioBackend::StopAll() {
  for (std::uint32_t slot = 0; slot < static_cast<std::uint32_t>(voices_.Capacity()); ++slot) {
    if (voices_.At(slot).isAlive) {
      EndSlot(slot, now_, VoiceEnd::Stopped);
    }
  }
}

void NullAudioBackend::Advance(double realSeconds) {
  const double step = realSeconds > 0.0 ? realSeconds : 0.0;
  const double before = now_;
  // The clock runs on during a hold, so log times stay in real seconds while voice positions stand
  // still.
  now_ += step;
  if (isAllPaused_) {
    return;
  }
  for (std::uint32_t slot = 0; slot < static_cast<std::uint32_t>(voices_.Capacity()); ++slot) {
    VoiceTable::Voice& voice = voices_.At(slot);
    if (!voice.isAlive || voice.isPaused) {
      continue;
    }
    // Read before StepClock moves the position. With before 10.0, step 0.1, length 1.0 and
    // position 0.95, 0.05 is left and the end is logged at 10.05, not 10.1.
    const double left = voice.length - voice.position;
    if (VoiceTable::StepClock(voice, step)) {
      // The log says when the clip really ran out, inside this step.
      EndSlot(slot, before + std::clamp(left, 0.0, step), VoiceEnd::Finished);
    }
  }
}

int NullAudioBackend::PlayingCount() const {
  int count = 0;
  for (std::uint32_t slot = 0; slot < static_cast<std::uint32_t>(voices_.Capacity()); ++slot) {
    count += voices_.At(slot).isAlive ? 1 : 0;
  }
  return count;
}

}  // namespace engine
