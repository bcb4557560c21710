/*
 * Builds clips from a bare length or from samples; FromPcm checks the layout before wrapping the
 * samples in the shared handle whose duration sets the length.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 8;

}  // namespace

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

// Members initialise in declaration order, so length_ reads pcm before pcm_ takes it over; pcm
// must not be null.
AudioClip::AudioClip(std::string name, std::shared_ptr<const PcmData> pcm)
    : name_(std::move(name)), length_(static_cast<float>(pcm->Seconds())), pcm_(std::move(pcm)) {}

AudioClip AudioClip::FromPcm(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples) {
  // The channel range is tested before the modulo, so zero never divides; 3 samples in stereo
  // leave remainder 1 and are refused.
  if (sampleRate <= 0 || channels < 1 || channels > kMaxChannels ||
      samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("audio: clip '{}': bad PCM (rate {}, {} channels, {} samples); it will play silently for 0 s",
               name, sampleRate, channels, samples.size());
    return AudioClip(std::move(name), 0.0f);
  }
  auto pcm = std::make_shared<PcmData>();
  pcm->sampleRate = sampleRate;
  pcm->channels = channels;
  pcm->samples = std::move(samples);
  return AudioClip(std::move(name), std::shared_ptr<const PcmData>(std::move(pcm)));
}

}  // namespace engine
