// A scene with an AudioListener on its own null backend, stepped by
// eighth-second frames: the deltas are exact in binary, so clip ends land on
// frames that can be counted by hand (a 1 s clip ends in the 8th frame).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Scene.h"

namespace engine::testing {

// A sine tone: enough for the device to have something to mix.
inline std::vector<std::int16_t> Tone(int sampleRate, int channels, double seconds, double hertz = 440.0) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / sampleRate;
    const auto value = static_cast<std::int16_t>(std::lround(8000.0 * std::sin(2.0 * 3.14159265358979 * hertz * t)));
    for (int c = 0; c < channels; ++c) {
      samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
    }
  }
  return samples;
}

class AudioSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  Scene scene{3};
  HeadlessDriver driver{scene, kFrame};
  AudioListener& listener = scene.CreateObject("Listener").AddComponent<AudioListener>();
  NullAudioBackend& backend = static_cast<NullAudioBackend&>(listener.Backend());
  const AudioPlayLog& log = backend.PlayLog();

  AudioClip oneSecond{"one", 1.0f};
  AudioClip halfSecond{"half", 0.5f};
  AudioClip twoSeconds{"two", 2.0f};

  AudioSource& MakeSource(const char* name, const AudioClip* clip = nullptr) {
    return scene.CreateObject(name).AddComponent<AudioSource>(clip);
  }
};

}  // namespace engine::testing
