/*
 * Keeps voices in a fixed array of slots and checks every id lookup against the slot's current
 * generation. PickSlot only chooses; Begin then overwrites the slot, so a stolen voice has to be
 * ended between the two calls. StepClock reports that a voice has run out but leaves it alive
 * until End.
 */
#include "engine/audio/VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceTable::VoiceTable(int capacity)
    : voices_(static_cast<std::size_t>(std::clamp(capacity, 1, static_cast<int>(kSlotMask)))) {}

std::uint32_t VoiceTable::PickSlot(bool* stolen) const {
  std::uint32_t oldest = 0;
  for (std::uint32_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].isAlive) {
      *stolen = false;
      return i;
    }
    // Reached only while every slot so far is live; nextOrder_ keeps growing, so the smallest
    // order started first.
    if (voices_[i].order < voices_[oldest].order) {
      oldest = i;
    }
  }
  *stolen = true;
  return oldest;
}

VoiceId VoiceTable::Begin(std::uint32_t slot, double length, const VoiceSettings& settings) {
  Voice& voice = voices_[slot];
  ++voice.generation;
  if (voice.generation == 0) {  // never hand out id 0 for slot 0
    voice.generation = 1;
  }
  voice.isAlive = true;
  voice.isPaused = false;
  voice.isLooping = settings.isLooping;
  voice.length = std::max(0.0, length);
  voice.position = ClampToLength(voice, settings.startSeconds);
  voice.volume = std::clamp(settings.volume, 0.0f, 1.0f);
  voice.order = nextOrder_++;
  // Slot 3 at generation 2 gives (2 << 24) | 3 = 33554435.
  return (static_cast<VoiceId>(voice.generation) << 24) | slot;
}

VoiceTable::Voice* VoiceTable::Find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const VoiceTable*>(this)->Find(id));
}

const VoiceTable::Voice* VoiceTable::Find(VoiceId id) const {
  const std::uint32_t slot = SlotOf(id);
  if (id == 0 || slot >= voices_.size()) {
    return nullptr;
  }
  const Voice& voice = voices_[slot];
  if (!voice.isAlive || voice.generation != static_cast<std::uint32_t>(id >> 24)) {
    return nullptr;
  }
  return &voice;
}

bool VoiceTable::StepClock(Voice& voice, double seconds) {
  voice.position += seconds;
  if (voice.isLooping) {
    // Keeps the overshoot: length 2.0 and position 2.2 continue at 0.2. A zero length would make
    // fmod return NaN.
    voice.position = voice.length > 0.0 ? std::fmod(voice.position, voice.length) : 0.0;
    return false;
  }
  if (voice.position >= voice.length - kEndTolerance) {
    voice.position = voice.length;
    return true;
  }
  return false;
}

double VoiceTable::ClampToLength(const Voice& voice, double seconds) {
  // Written as a negation so that NaN also becomes 0.
  if (!(seconds > 0.0)) {
    return 0.0;
  }
  return std::min(seconds, voice.length);
}

}  // namespace engine
