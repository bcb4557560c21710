/*
 * Turns play, pause and volume calls into voices on the backend reached through the scene's
 * listener. The listener is looked up and registered with on the first play; until then settings
 * are only stored. Voice ids stay here after a voice has run out, so the backend is asked whether
 * they still play. Stop, disable and detach all go through StopVoices, which needs listener_ still
 * set to reach the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

AudioSource::~AudioSource() { Detach(); }

// A failed lookup is tried again on the next play, so a listener created later is still picked up.
AudioListener* AudioSource::ResolveListener() {
  if (listener_ == nullptr) {
    listener_ = AudioListener::Find(GetScene());
    if (listener_ != nullptr) {
      listener_->Register(*this);
    } else if (!hasWarnedNoListener_) {
      Log::Warn("audio: '{}' has no AudioListener in its scene; it stays silent", Object().Name());
      hasWarnedNoListener_ = true;
    }
  }
  return listener_;
}

AudioBackend* AudioSource::Backend() const { return listener_ != nullptr ? &listener_->Backend() : nullptr; }

float AudioSource::MasterVolume() const { return listener_ != nullptr ? listener_->MasterVolume() : 1.0f; }

// Compares addresses: a clip whose contents were replaced in its library counts as the same and
// plays on. A different clip also drops the stored start time, while one-shots continue.
void AudioSource::SetClip(const AudioClip* clip) {
  if (clip == clip_) {
    return;
  }
  if (AudioBackend* backend = Backend(); backend != nullptr && voice_ != 0) {
    backend->StopVoice(voice_);
  }
  voice_ = 0;
  clip_ = clip;
  startTime_ = 0.0f;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warn("audio: '{}' cannot play while inactive or disabled", Object().Name());
    return;
  }
  if (clip_ == nullptr) {
    Log::Warn("audio: '{}' has no clip to play", Object().Name());
    return;
  }
  if (ResolveListener() == nullptr) {
    return;
  }
  AudioBackend& backend = *Backend();
  if (voice_ != 0) {
    backend.StopVoice(voice_);
  }
  // Lifting the pause lets held one-shots go on. The main voice needs no resume, as it was stopped
  // above and starts anew.
  if (isPaused_) {
    isPaused_ = false;
    for (OneShot& shot : oneShots_) {
      backend.SetVoicePaused(shot.voice, false);
    }
  }
  voice_ = backend.StartVoice(*clip_, VoiceSettings{EffectiveVolume(), isLooping_, startTime_});
  // The stored start time serves one play; the next begins at 0 unless SetTime is called again
  // while stopped.
  startTime_ = 0.0f;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Log::Warn("audio: '{}' cannot play while inactive or disabled", Object().Name());
    return;
  }
  if (ResolveListener() == nullptr) {
    return;
  }
  AudioBackend& backend = *Backend();
  // A slot whose voice ended, else the oldest.
  OneShot* slot = &oneShots_[0];
  // The first slot whose voice has ended is taken at once. With all of them busy, the lowest order
  // marks the one-shot started longest ago.
  for (OneShot& shot : oneShots_) {
    if (!backend.IsPlaying(shot.voice)) {
      slot = &shot;
      break;
    }
    if (shot.order < slot->order) {
      slot = &shot;
    }
  }
  backend.StopVoice(slot->voice);
  slot->scale = std::max(0.0f, volumeScale);
  slot->order = nextOneShotOrder_++;
  // Only the product is capped, so a scale above 1 can lift a quiet source: 0.5 x 1.5 gives 0.75.
  // The scale is kept in the slot for ApplyVolume to use again.
  slot->voice = backend.StartVoice(clip, VoiceSettings{std::min(1.0f, EffectiveVolume() * slot->scale), false, 0.0});
  if (isPaused_) {
    backend.SetVoicePaused(slot->voice, true);
  }
}

// Unlike Stop, this keeps isPaused_ and startTime_, so a backend change does not lose them.
void AudioSource::StopVoices() {
  if (AudioBackend* backend = Backend()) {
    backend->StopVoice(voice_);
    for (OneShot& shot : oneShots_) {
      backend->StopVoice(shot.voice);
    }
  }
  voice_ = 0;
  for (OneShot& shot : oneShots_) {
    shot.voice = 0;
  }
}

void AudioSource::Stop() {
  StopVoices();
  isPaused_ = false;
  startTime_ = 0.0f;
}

void AudioSource::Pause() {
  if (isPaused_) {
    return;
  }
  isPaused_ = true;
  if (AudioBackend* backend = Backend()) {
    backend->SetVoicePaused(voice_, true);
    for (OneShot& shot : oneShots_) {
      backend->SetVoicePaused(shot.voice, true);
    }
  }
}

void AudioSource::UnPause() {
  if (!isPaused_) {
    return;
  }
  isPaused_ = false;
  if (AudioBackend* backend = Backend()) {
    backend->SetVoicePaused(voice_, false);
    for (OneShot& shot : oneShots_) {
      backend->SetVoicePaused(shot.voice, false);
    }
  }
}

bool AudioSource::IsPlaying() const {
  const AudioBackend* backend = Backend();
  if (backend == nullptr || isPaused_) {
    return false;
  }
  if (backend->IsPlaying(voice_)) {
    return true;
  }
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [backend](const OneShot& shot) { return backend->IsPlaying(shot.voice); });
}

void AudioSource::SetVolume(float volume) {
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  if (clamped != volume_) {
    volume_ = clamped;
    ApplyVolume();
  }
}

void AudioSource::SetLoop(bool loop) {
  isLooping_ = loop;
  if (AudioBackend* backend = Backend()) {
    backend->SetVoiceLooping(voice_, loop);
  }
}

void AudioSource::SetMute(bool mute) {
  if (mute != isMuted_) {
    isMuted_ = mute;
    ApplyVolume();
  }
}

// With no live main voice this is the stored start time, so a clip that has run out reads 0 unless
// SetTime was called since.
float AudioSource::Time() const {
  const AudioBackend* backend = Backend();
  if (backend != nullptr && backend->IsPlaying(voice_)) {
    return static_cast<float>(backend->VoicePosition(voice_));
  }
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  const float clamped = std::max(0.0f, seconds);
  if (AudioBackend* backend = Backend(); backend != nullptr && backend->IsPlaying(voice_)) {
    backend->SeekVoice(voice_, clamped);
  } else {
    startTime_ = clamped;
  }
}

float AudioSource::EffectiveVolume() const { return isMuted_ ? 0.0f : volume_ * MasterVolume(); }

void AudioSource::ApplyVolume() {
  AudioBackend* backend = Backend();
  if (backend == nullptr) {
    return;
  }
  const float effective = EffectiveVolume();
  backend->SetVoiceVolume(voice_, effective);
  for (OneShot& shot : oneShots_) {
    backend->SetVoiceVolume(shot.voice, std::min(1.0f, effective * shot.scale));
  }
}

// Each step goes through SetVolume, so it is clamped and reaches live voices; mute and master
// volume are left alone.
Tween AudioSource::FadeVolume(float volume, float duration) {
  return GetScene()
      .Tweens()
      .Volume([this] { return volume_; }, [this](float v) { SetVolume(v); }, volume, duration)
      .SetTarget(&Object());
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  Detach();
}

// OnDestroy and the destructor both call this. A null listener_ makes the later call do nothing,
// also when the listener went first and cleared it.
void AudioSource::Detach() {
  if (listener_ != nullptr) {
    StopVoices();
    listener_->Unregister(*this);
    listener_ = nullptr;
  }
}

}  // namespace engine
