/*
 * Plays voices through SDL_mixer, with voice slot n driving mixer channel n. StartVoice gets a
 * converted chunk from the cache, claims a slot in the VoiceTable and starts the channel. Advance
 * then moves the clocks, ends finished voices and restarts loops that the mixer is not repeating
 * itself. A voice without a chunk runs silently on its clock. Chunks are cached by the address of
 * their samples and are not freed while a live voice uses them. isMixerTaken limits the process to
 * one instance, from Open to the destructor.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The mixer is one per process; a second backend would fight the first over it.
bool isMixerTaken = false;

// Low byte first, as WAV requires on any host: 0x1234 is written as 34 12.
void PutU16(std::vector<Uint8>& out, std::size_t at, Uint16 value) {
  out[at] = static_cast<Uint8>(value & 0xFF);
  out[at + 1] = static_cast<Uint8>(value >> 8);
}

void PutU32(std::vector<Uint8>& out, std::size_t at, Uint32 value) {
  for (int i = 0; i < 4; ++i) {
    out[at + static_cast<std::size_t>(i)] = static_cast<Uint8>((value >> (8 * i)) & 0xFF);
  }
}

// A RIFF/WAVE image of 16-bit PCM, so the mixer's own loader does the
// conversion to the device format (rate, channels, sample type).
std::vector<Uint8> MakeWav(const PcmData& pcm) {
  constexpr std::size_t kHeader = 44;
  const auto dataBytes = static_cast<Uint32>(pcm.samples.size() * sizeof(std::int16_t));
  const auto blockAlign = static_cast<Uint16>(pcm.channels * 2);
  std::vector<Uint8> out(kHeader + dataBytes);
  std::memcpy(out.data(), "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36. For 1000 stereo frames,
  // 2000 samples make dataBytes 4000, this field 4036 and blockAlign 4.
  PutU32(out, 4, static_cast<Uint32>(36 + dataBytes));
  std::memcpy(out.data() + 8, "WAVEfmt ", 8);
  PutU32(out, 16, 16);
  PutU16(out, 20, 1);  // PCM
  PutU16(out, 22, static_cast<Uint16>(pcm.channels));
  PutU32(out, 24, static_cast<Uint32>(pcm.sampleRate));
  PutU32(out, 28, static_cast<Uint32>(pcm.sampleRate) * blockAlign);
  PutU16(out, 32, blockAlign);
  PutU16(out, 34, 16);
  std::memcpy(out.data() + 36, "data", 4);
  PutU32(out, 40, dataBytes);
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    PutU16(out, kHeader + 2 * i, static_cast<Uint16>(pcm.samples[i]));
  }
  return out;
}

// The mixer takes whole steps from 0 to MIX_MAX_VOLUME (128): 0.5 gives 64, and 0.3 rounds from
// 38.4 to 38.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Settings& settings, std::string* error) {
  auto fail = [error](std::string message) {
    if (error != nullptr) {
      *error = std::move(message);
    }
    return nullptr;
  };
  if (isMixerTaken) {
    return fail("audio: the SDL mixer is already open in this process");
  }
  // The override outranks the environment's choice of driver. It is reset right after the init,
  // whether that worked or not, so it does not affect later audio starts in this process.
  if (!settings.driver.empty()) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
  }
  const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!settings.driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (initResult != 0) {
    return fail(std::string("audio: SDL audio cannot start: ") + SDL_GetError());
  }
  if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, settings.outputChannels, settings.chunkSize) != 0) {
    // The message is built before the shutdown, which could change SDL's last error. The quit
    // balances the init above, since no destructor runs on this path.
    std::string message = std::string("audio: the audio device cannot open: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::move(message));
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may settle on other values than requested, and seek offsets depend on the real
  // ones. 16-bit stereo makes frameBytes 16 / 8 x 2 = 4.
  Mix_QuerySpec(&frequency, &format, &channels);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  const int voices = std::max(1, settings.voices);
  const int allocated = Mix_AllocateChannels(voices);
  const char* driver = SDL_GetCurrentAudioDriver();
  // Set once no step can fail any more, so a failed Open leaves the mixer free for another try.
  isMixerTaken = true;
  Log::Info("audio: SDL mixer open on driver '{}' at {} Hz, {} channels, {} voices", driver ? driver : "?",
            frequency, channels, allocated);
  return std::unique_ptr<SdlAudioBackend>(
      new SdlAudioBackend(driver ? driver : "", frequency, channels, frameBytes, allocated));
}

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenOrNull(const Settings& settings) {
  std::string error;
  if (auto backend = Open(settings, &error)) {
    return backend;
  }
  Log::Warn("{}; playing silently", error);
  return std::make_unique<NullAudioBackend>(std::max(1, settings.voices));
}

SdlAudioBackend::SdlAudioBackend(std::string driverName, int frequency, int outputChannels, int frameBytes,
                                 int voices)
    : voices_(voices),
      channels_(static_cast<std::size_t>(voices_.Capacity())),
      driverName_(std::move(driverName)),
      frequency_(frequency),
      outputChannels_(outputChannels),
      frameBytes_(frameBytes) {
  chunks_.reserve(128);
}

SdlAudioBackend::~SdlAudioBackend() {
  // The mixer reads samples while it plays, so channels halt before any chunk is freed, and chunks
  // go before the mixer closes. A chunk is in chunks_ or orphans_, never both, so each is freed
  // once.
  Mix_HaltChannel(-1);
  for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
    EndSlot(slot);
    channels_[slot].chunk = nullptr;
  }
  for (auto& [key, cached] : chunks_) {
    Mix_FreeChunk(cached.chunk);
  }
  chunks_.clear();
  for (Mix_Chunk* chunk : orphans_) {
    Mix_FreeChunk(chunk);
  }
  orphans_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  isMixerTaken = false;
}

void SdlAudioBackend::PrepareClip(const AudioClip& clip) { ChunkFor(clip); }

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  const std::shared_ptr<const PcmData>& pcm = clip.Pcm();
  // A null chunk, here or after a failed conversion, makes the voice a silent one with normal
  // timing.
  if (pcm == nullptr || pcm->samples.empty()) {
    return nullptr;
  }
  if (const auto it = chunks_.find(pcm.get()); it != chunks_.end()) {
    // A live owner at this address is the same sample buffer; an expired one
    // means the address was reused after the old clip went.
    if (!it->second.owner.expired()) {
      return it->second.chunk;
    }
  }
  // Must run before the new entry goes in: an expired entry under this same address would
  // otherwise be overwritten and its chunk lost.
  PurgeDeadChunks();
  std::vector<Uint8> wav = MakeWav(*pcm);
  // The loader converts into memory of its own, and the final 1 makes it close the stream, so wav
  // may go once this returns.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr) {
    Log::Error("audio: clip '{}' cannot be converted for the device: {}; it plays silently", clip.Name(),
               Mix_GetError());
    return nullptr;
  }
  chunks_[pcm.get()] = CachedChunk{pcm, chunk};
  return chunk;
}

void SdlAudioBackend::PurgeDeadChunks() {
  // The chunk of a clip that is gone (replaced in its library, or freed) leaves
  // the cache at once, since its key may be reused; a voice still sounding it
  // plays on, and the chunk is freed once no voice has it.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.owner.expired()) {
      if (IsChunkInUse(it->second.chunk)) {
        orphans_.push_back(it->second.chunk);
      } else {
        Mix_FreeChunk(it->second.chunk);
      }
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  for (std::size_t i = 0; i < orphans_.size();) {
    if (IsChunkInUse(orphans_[i])) {
      ++i;
      continue;
    }
    ReleaseChunk(orphans_[i]);
    // The last orphan moves into this place, so i does not advance and that one is checked next.
    orphans_[i] = orphans_.back();
    orphans_.pop_back();
  }
}

// Ended slots may still hold the pointer, so only live voices count as users.
bool SdlAudioBackend::IsChunkInUse(const Mix_Chunk* chunk) const {
  for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
    if (channels_[slot].chunk == chunk && voices_.At(slot).isAlive) {
      return true;
    }
  }
  return false;
}

void SdlAudioBackend::ReleaseChunk(Mix_Chunk* chunk) {
  // Ended voices may still name it; none may sound it once it is freed.
  for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
    if (channels_[slot].chunk == chunk) {
      EndSlot(slot);
      channels_[slot].chunk = nullptr;
    }
  }
  Mix_FreeChunk(chunk);
}

// The halt comes first because partial may be what the mixer is playing. Its samples lie inside
// channel.chunk, which stays set so the voice can start again at another position.
void SdlAudioBackend::HaltChannel(std::uint32_t slot) {
  Channel& channel = channels_[slot];
  if (channel.chunk != nullptr) {
    Mix_HaltChannel(static_cast<int>(slot));
  }
  if (channel.partial != nullptr) {
    Mix_FreeChunk(channel.partial);  // allocated = 0: frees the header, not the samples
    channel.partial = nullptr;
  }
}

void SdlAudioBackend::EndSlot(std::uint32_t slot) {
  HaltChannel(slot);
  voices_.End(slot);
}

// The voice's own pause and the hold on all are combined, so lifting one keeps the channel paused
// while the other stands.
void SdlAudioBackend::ApplyDevicePause(std::uint32_t slot) {
  if (!IsDeviceVoice(slot)) {
    return;
  }
  const int channel = static_cast<int>(slot);
  if (isAllPaused_ || voices_.At(slot).isPaused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

// Callers set the voice and channel.chunk first. Position 0 plays the whole chunk and lets the
// mixer repeat it for a loop; a later position plays the tail once, and Advance begins the next
// pass.
void SdlAudioBackend::StartChannel(std::uint32_t slot, double seconds) {
  HaltChannel(slot);
  Channel& channel = channels_[slot];
  if (channel.chunk == nullptr) {
    return;  // a silent voice: its clock alone says when it ends
  }
  const VoiceTable::Voice& voice = voices_.At(slot);
  const int index = static_cast<int>(slot);
  Mix_Volume(index, MixerVolume(voice.volume));
  // Rounding to whole frames keeps the cut from splitting a sample or shifting the channels. 0.5 s
  // at 48000 Hz is 24000 frames, which at 4 bytes each gives offset 96000.
  const auto frames = static_cast<Uint32>(std::llround(std::max(0.0, seconds) * frequency_));
  const Uint32 offset = frames * static_cast<Uint32>(frameBytes_);
  int result = 0;
  if (offset == 0) {
    result = Mix_PlayChannel(index, channel.chunk, voice.isLooping ? -1 : 0);
  } else if (offset < channel.chunk->alen) {
    channel.partial = Mix_QuickLoad_RAW(channel.chunk->abuf + offset, channel.chunk->alen - offset);
    result = channel.partial != nullptr ? Mix_PlayChannel(index, channel.partial, 0) : -1;
  } else {
    return;  // at the very end: nothing left to sound (a loop restarts in Advance)
  }
  if (result < 0) {
    Log::Warn("audio: channel {} cannot play: {}; the voice goes on silently", index, Mix_GetError());
    HaltChannel(slot);
    // Dropping the chunk turns this into a silent voice, so its clock ends it.
    channel.chunk = nullptr;
    return;
  }
  // A channel starts out running, so a voice started or moved during a pause has to be held again.
  ApplyDevicePause(slot);
}

VoiceId SdlAudioBackend::StartVoice(const AudioClip& clip, const VoiceSettings& settings) {
  Mix_Chunk* chunk = ChunkFor(clip);
  bool stolen = false;
  const std::uint32_t slot = voices_.PickSlot(&stolen);
  if (stolen) {
    EndSlot(slot);
  }
  const VoiceId id = voices_.Begin(slot, clip.Length(), settings);
  channels_[slot].chunk = chunk;
  StartChannel(slot, voices_.At(slot).position);
  return id;
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
  if (voices_.Find(voice) != nullptr) {
    EndSlot(VoiceTable::SlotOf(voice));
  }
}

void SdlAudioBackend::SetVoicePaused(VoiceId voice, bool paused) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->isPaused = paused;
    ApplyDevicePause(VoiceTable::SlotOf(voice));
  }
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    if (IsDeviceVoice(VoiceTable::SlotOf(voice))) {
      Mix_Volume(static_cast<int>(VoiceTable::SlotOf(voice)), MixerVolume(v->volume));
    }
  }
}

void SdlAudioBackend::SetVoiceLooping(VoiceId voice, bool looping) {
  VoiceTable::Voice* v = voices_.Find(voice);
  if (v == nullptr || v->isLooping == looping) {
    return;
  }
  v->isLooping = looping;
  const std::uint32_t slot = VoiceTable::SlotOf(voice);
  // A partial chunk was started without repeats and ends by itself. Switching a loop on needs no
  // mixer call either, as Advance restarts the channel when the current pass ends.
  if (!looping && IsDeviceVoice(slot) && channels_[slot].partial == nullptr) {
    // The channel repeats the whole chunk forever: let it finish this pass.
    const double left = v->length - v->position;
    // The expiry is in milliseconds: length 2.0 at position 0.5 leaves 1500. The minimum is 1
    // because 0 would mean no expiry.
    Mix_ExpireChannel(static_cast<int>(slot), std::max(1, static_cast<int>(std::lround(left * 1000.0))));
  }
}

void SdlAudioBackend::SeekVoice(VoiceId voice, double seconds) {
  if (VoiceTable::Voice* v = voices_.Find(voice)) {
    v->position = VoiceTable::ClampToLength(*v, seconds);
    StartChannel(VoiceTable::SlotOf(voice), v->position);
  }
}

bool SdlAudioBackend::IsOnDevice(VoiceId voice) const {
  if (voices_.Find(voice) == nullptr) {
    return false;
  }
  const std::uint32_t slot = VoiceTable::SlotOf(voice);
  // Mix_Playing counts paused channels too, so a held voice is still on the device.
  return IsDeviceVoice(slot) && Mix_Playing(static_cast<int>(slot)) != 0;
}

void SdlAudioBackend::SetAllPaused(bool paused) {
  if (paused == isAllPaused_) {
    return;
  }
  isAllPaused_ = paused;
  for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
    if (voices_.At(slot).isAlive) {
      ApplyDevicePause(slot);
    }
  }
}

void SdlAudioBackend::StopAll() {
  for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
    if (voices_.At(slot).isAlive) {
      EndSlot(slot);
    }
  }
}

void SdlAudioBackend::Advance(double realSeconds) {
  if (isAllPaused_) {
    return;
  }
  const double step = realSeconds > 0.0 ? realSeconds : 0.0;
  for (std::uint32_t slot = 0; slot < channels_.size(); ++slot) {
    VoiceTable::Voice& voice = voices_.At(slot);
    if (!voice.isAlive || voice.isPaused) {
      continue;
    }
    // The clock also moves for sounding voices, which keeps the position that SetVoiceLooping
    // reads current, but its result decides the end of silent voices only.
    const bool ranOut = VoiceTable::StepClock(voice, step);
    if (!IsDeviceVoice(slot)) {
      if (ranOut) {
        EndSlot(slot);
      }
      continue;
    }
    if (Mix_Playing(static_cast<int>(slot)) != 0) {
      continue;  // the device is the judge of when a sounding voice is done
    }
    if (voice.isLooping) {
      // A tail after a seek has ended, or the loop was switched on mid-pass.
      if (channels_[slot].partial != nullptr) {
        Mix_FreeChunk(channels_[slot].partial);
        channels_[slot].partial = nullptr;
      }
      voice.position = 0.0;
      StartChannel(slot, 0.0);
    } else {
      // This also ends a voice moved to the very end, whose channel was not started again.
      EndSlot(slot);
    }
  }
}

}  // namespace engine
