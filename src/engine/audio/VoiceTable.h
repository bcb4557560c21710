// The voice bookkeeping both backends share: fixed slots, ids with
// generations, each voice's clock, loop flag, pause and volume.
//
// The table is sized once; starting a voice when every slot is busy takes the
// slot of the voice that started longest ago (the caller ends that one first),
// which is what a mixer with a fixed channel count does. An id packs the slot
// index (low 24 bits) with the slot's generation, so ids of ended voices never
// match again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class VoiceTable {
 public:
  struct Voice {
    std::uint32_t generation = 0;
    bool isAlive = false;
    bool isPaused = false;
    bool isLooping = false;
    double position = 0.0;
    double length = 0.0;
    float volume = 0.0f;
    // Start order, to find the oldest.
    std::uint64_t order = 0;
  };

  // Clip ends are recognised within this much of the exact length, so a sum of
  // frame deltas that falls short by rounding still ends the clip on time.
  static constexpr double kEndTolerance = 1e-6;

  explicit VoiceTable(int capacity);

  int Capacity() const { return static_cast<int>(voices_.size()); }
  // A free slot, or the oldest live one when all are taken (*stolen is then true).
  std::uint32_t PickSlot(bool* stolen) const;
  // Marks the slot live with a new generation; returns its id.
  VoiceId Begin(std::uint32_t slot, double length, const VoiceSettings& settings);
  void End(std::uint32_t slot) { voices_[slot].isAlive = false; }

  // The live voice with this id, or nullptr.
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  // What a backend reports of a voice; an ended or unknown voice reads as silent.
  bool IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr && v->isPaused;
  }
  double Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr ? v->position : 0.0;
  }
  float Volume(VoiceId id) const {
    const Voice* v = Find(id);
    return v != nullptr ? v->volume : 0.0f;
  }
  Voice& At(std::uint32_t slot) { return voices_[slot]; }
  const Voice& At(std::uint32_t slot) const { return voices_[slot]; }
  static std::uint32_t SlotOf(VoiceId id) { return static_cast<std::uint32_t>(id & kSlotMask); }

  // Moves a voice's clock on by seconds: a loop wraps, anything else stops at
  // its length. True when a non-looping voice has run out.
  static bool StepClock(Voice& voice, double seconds);
  static double ClampToLength(const Voice& voice, double seconds);

 private:
  static constexpr std::uint64_t kSlotMask = (1u << 24) - 1;

  std::vector<Voice> voices_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine
