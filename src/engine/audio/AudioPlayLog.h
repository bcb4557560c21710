// What played and when: a record per started voice, for tests and for the
// headless simulation's report.
//
// The log is a ring of fixed size: it keeps the most recent records and
// never allocates after construction (names are copied into a fixed buffer,
// cut at kNameCapacity - 1 bytes), so a long simulation can keep it on.
// Times are the backend's clock, i.e. real seconds since it started. A record
// is opened when a voice starts and closed when it ends, with the reason.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class VoiceEnd : std::uint8_t {
  StillPlaying,
  Finished,  // the clip ran out
  Stopped,   // stopped by the game (or by StopAll)
  Stolen,    // its slot was taken by a newer voice
};

struct AudioPlayRecord {
  static constexpr std::size_t kNameCapacity = 48;

  std::array<char, kNameCapacity> name{};
  std::size_t nameLength = 0;
  double startTime = 0.0;
  double endTime = -1.0;
  float volume = 0.0f;
  bool isLooping = false;
  VoiceEnd end = VoiceEnd::StillPlaying;

  std::string_view ClipName() const { return {name.data(), nameLength}; }
};

class AudioPlayLog {
 public:
  static constexpr std::size_t kDefaultCapacity = 1024;

  explicit AudioPlayLog(std::size_t capacity = kDefaultCapacity);

  // Opens a record; returns its sequence number (1, 2, ... over the whole run).
  std::uint64_t Begin(std::string_view clipName, double time, float volume, bool isLooping);
  // Closes a record if it is still kept.
  void End(std::uint64_t sequence, double time, VoiceEnd reason);

  // Records kept, oldest first.
  std::size_t Size() const { return size_; }
  const AudioPlayRecord& operator[](std::size_t index) const;
  // Every record ever opened, kept or not.
  std::uint64_t TotalStarted() const { return next_ - 1; }
  // Kept records of one clip.
  int CountOf(std::string_view clipName) const;
  // The latest kept record of one clip, or nullptr.
  const AudioPlayRecord* LastOf(std::string_view clipName) const;
  void Clear();

 private:
  AudioPlayRecord* Find(std::uint64_t sequence);

  std::vector<AudioPlayRecord> ring_;
  std::size_t head_ = 0;  // index of the oldest record
  std::size_t size_ = 0;
  std::uint64_t next_ = 1;
};

}  // namespace engine
