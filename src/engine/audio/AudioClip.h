// A sound the game can play: a name, a length and, optionally, its samples.
//
// Headless runs only need to know how long a sound lasts, so a clip may be
// timing alone (name + length). Clips that a device should hear carry 16-bit
// PCM, interleaved by channel, shared between copies through a const handle
// (copying a clip never copies samples). Samples come from a WAV file or from
// memory: the game synthesises its effects at start, so "clip from samples" is
// the main way in. The length is derived from the samples when there are any.
// Samples never change once made (a library may swap a whole clip for
// another under its name, never the samples under a handle), which is what
// lets backends cache their own converted form of the samples by the handle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PcmData {
  int sampleRate = 0;
  int channels = 0;
  // Interleaved frames: samples[frame * channels + channel].
  std::vector<std::int16_t> samples;

  std::size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }
};

class AudioClip {
 public:
  // A clip with no samples: it plays silently for lengthSeconds (negative counts as 0).
  AudioClip(std::string name, float lengthSeconds);

  // A clip over interleaved 16-bit samples. Bad input (rate <= 0, channels
  // outside 1..8, a sample count that is not whole frames) is logged and gives
  // a silent zero-length clip, so one broken sound never stops the game.
  static AudioClip FromPcm(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // Reads a WAV file (any format SDL can read), converted to 16-bit samples at
  // the file's own rate and channel count. On failure: nullopt and, when
  // error is given, a message naming the file and the reason.
  static std::optional<AudioClip> LoadWav(std::string name, const std::filesystem::path& path,
                                          std::string* error);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool HasPcm() const { return pcm_ != nullptr; }
  // The samples, or nullptr for a timing-only clip.
  const std::shared_ptr<const PcmData>& Pcm() const { return pcm_; }

 private:
  AudioClip(std::string name, std::shared_ptr<const PcmData> pcm);

  std::string name_;
  float length_ = 0.0f;
  std::shared_ptr<const PcmData> pcm_;
};

}  // namespace engine
