/*
 * Keeps the latest voice records in a ring that reuses its oldest slot once full. Begin hands out
 * rising sequence numbers and End looks the record up by them; a number whose record was
 * overwritten or cleared finds nothing and is ignored.
 */
#include "engine/audio/AudioPlayLog.h"

#include <algorithm>
#include <cstring>

namespace engine {

// At least one slot, so the modulo by ring_.size() never divides by zero.
AudioPlayLog::AudioPlayLog(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

std::uint64_t AudioPlayLog::Begin(std::string_view clipName, double time, float volume, bool isLooping) {
  std::size_t index = 0;
  if (size_ < ring_.size()) {
    index = (head_ + size_) % ring_.size();
    ++size_;
  } else {
    index = head_;
    head_ = (head_ + 1) % ring_.size();
  }
  AudioPlayRecord& record = ring_[index];
  record.nameLength = std::min(clipName.size(), AudioPlayRecord::kNameCapacity - 1);
  std::memcpy(record.name.data(), clipName.data(), record.nameLength);
  record.name[record.nameLength] = '\0';
  record.startTime = time;
  record.endTime = -1.0;
  record.volume = volume;
  record.isLooping = isLooping;
  record.end = VoiceEnd::StillPlaying;
  return next_++;
}

AudioPlayRecord* AudioPlayLog::Find(std::uint64_t sequence) {
  // The kept records are the last size_ sequence numbers, oldest at head_.
  if (sequence == 0 || sequence >= next_ || next_ - sequence > size_) {
    return nullptr;
  }
  // With capacity 4 and 6 records begun, next_ is 7, size_ 4 and head_ 2: sequence 5 is 4 - 2 = 2
  // from the oldest, at index (2 + 2) % 4 = 0.
  const std::size_t fromOldest = size_ - static_cast<std::size_t>(next_ - sequence);
  return &ring_[(head_ + fromOldest) % ring_.size()];
}

void AudioPlayLog::End(std::uint64_t sequence, double time, VoiceEnd reason) {
  if (AudioPlayRecord* record = Find(sequence); record != nullptr && record->end == VoiceEnd::StillPlaying) {
    record->endTime = time;
    record->end = reason;
  }
}

const AudioPlayRecord& AudioPlayLog::operator[](std::size_t index) const {
  return ring_[(head_ + index) % ring_.size()];
}

int AudioPlayLog::CountOf(std::string_view clipName) const {
  int count = 0;
  for (std::size_t i = 0; i < size_; ++i) {
    count += (*this)[i].ClipName() == clipName ? 1 : 0;
  }
  return count;
}

const AudioPlayRecord* AudioPlayLog::LastOf(std::string_view clipName) const {
  for (std::size_t i = size_; i > 0; --i) {
    if ((*this)[i - 1].ClipName() == clipName) {
      return &(*this)[i - 1];
    }
  }
  return nullptr;
}

// next_ runs on, so numbers handed out before the clear match no later record and TotalStarted
// keeps its count.
void AudioPlayLog::Clear() {
  head_ = 0;
  size_ = 0;
}

}  // namespace engine
