// The WAV-reading half of AudioClip and AudioClipLibrary. Reading a WAV file
// goes through SDL (it parses every WAV encoding and converts the samples),
// so it is built with the window's front end, apart from the rest of the
// engine: the headless commands (sim, check-data, balance) link and start
// without SDL.
#include <SDL.h>

#include <cstring>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// FromPcm enforces the same limit through its own constant, so change both together.
constexpr int kMaxChannels = 8;

void SetError(std::string* error, std::string message) {
  if (error != nullptr) {
    *error = std::move(message);
  }
}

}  // namespace

std::optional<AudioClip> AudioClip::LoadWav(std::string name, const std::filesystem::path& path,
                                            std::string* error) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // SDL_LoadWAV_RW needs no initialised subsystem: it only parses.
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  if (file == nullptr) {
    SetError(error, "audio: " + path.string() + ": cannot open: " + SDL_GetError());
    return std::nullopt;
  }
  // The 1 makes SDL close file whether or not parsing succeeds, so neither path closes it here; on
  // success buffer is ours until SDL_FreeWAV.
  if (SDL_LoadWAV_RW(file, 1, &wavFormat, &buffer, &length) == nullptr) {
    SetError(error, "audio: " + path.string() + ": not a readable WAV file: " + SDL_GetError());
    return std::nullopt;
  }
  if (wavFormat.channels < 1 || wavFormat.channels > kMaxChannels || wavFormat.freq <= 0) {
    SDL_FreeWAV(buffer);
    SetError(error, "audio: " + path.string() + ": unsupported layout (" + std::to_string(wavFormat.channels) +
                        " channels at " + std::to_string(wavFormat.freq) + " Hz)");
    return std::nullopt;
  }

  SDL_AudioCVT cvt;
  // Rate and channel count are the same on both sides, so only the sample format changes; a file
  // already in native 16-bit leaves cvt.needed at 0.
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, wavFormat.channels, wavFormat.freq) < 0) {
    SDL_FreeWAV(buffer);
    SetError(error, "audio: " + path.string() + ": cannot convert its sample format: " + SDL_GetError());
    return std::nullopt;
  }
  // SDL converts in place, so the buffer needs room for the largest size reached on the way: 1000
  // bytes of 8-bit sound with len_mult 2 take 2000.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
    SetError(error, "audio: " + path.string() + ": conversion failed: " + SDL_GetError());
    return std::nullopt;
  }
  // len_cvt is filled in by SDL_ConvertAudio, so it counts only when a conversion ran.
  const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : static_cast<std::size_t>(length);
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(wavFormat.channels);
  auto pcm = std::make_shared<PcmData>();
  pcm->sampleRate = wavFormat.freq;
  pcm->channels = wavFormat.channels;
  // Whole frames only: 10 bytes of 16-bit stereo, at 4 per frame, give 2 frames and 4 samples, and
  // the last 2 bytes are dropped.
  pcm->samples.resize((bytes / frameBytes) * static_cast<std::size_t>(wavFormat.channels));
  std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(std::int16_t));
  // The steps above already ensure what FromPcm tests, so the private constructor is called
  // directly.
  return AudioClip(std::move(name), std::shared_ptr<const PcmData>(std::move(pcm)));
}

const AudioClip* AudioClipLibrary::LoadWav(std::string_view name, const std::filesystem::path& path,
                                           std::string* error) {
  // Collected locally so that the reason reaches the log even when the caller passes no error; it
  // is logged before being moved out.
  std::string message;
  std::optional<AudioClip> clip = AudioClip::LoadWav(std::string(name), path, &message);
  if (!clip) {
    Log::Error("{}", message);
    if (error != nullptr) {
      *error = std::move(message);
    }
    return nullptr;
  }
  return &Add(std::move(*clip));
}

}  // namespace engine
