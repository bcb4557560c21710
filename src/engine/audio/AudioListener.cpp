/*
 * Links the scene's sources to one backend and passes on master volume, pause and the frame clock.
 * Sources enter a plain pointer list when they first need the listener; volume changes, backend
 * switches and teardown walk that list. backend_ points at ownBackend_ or at a backend owned
 * elsewhere, so voices are stopped before the pointer changes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
constexpr std::size_t kReservedSources = 64;
}  // namespace

AudioListener::AudioListener(AudioBackend* backend) {
  sources_.reserve(kReservedSources);
  if (backend == nullptr) {
    ownBackend_ = std::make_unique<NullAudioBackend>();
    backend_ = ownBackend_.get();
  } else {
    backend_ = backend;
  }
}

AudioListener::~AudioListener() { DetachAll(); }

AudioListener* AudioListener::Find(const Scene& scene) { return scene.FindObjectOfType<AudioListener>(true); }

void AudioListener::OnCreate() {
  AudioListener* first = Find(GetScene());
  if (first != nullptr && first != this) {
    Log::Warn("audio: a second AudioListener on '{}'; sources keep using the one on '{}'", Object().Name(),
              first->Object().Name());
  }
}

void AudioListener::UseBackend(AudioBackend* backend) {
  if (backend == nullptr) {
    if (!ownBackend_) {
      ownBackend_ = std::make_unique<NullAudioBackend>();
    }
    backend = ownBackend_.get();
  }
  if (backend == backend_) {
    return;
  }
  // Voice ids belong to the old backend, so the sources must stop and forget them while backend_
  // still points to it.
  for (AudioSource* source : sources_) {
    source->StopVoices();
  }
  // The old backend may live on, so it is not left on hold; ApplyPause then gives the new one the
  // current hold.
  backend_->SetAllPaused(false);
  backend_ = backend;
  ApplyPause();
}

void AudioListener::SetMasterVolume(float volume) {
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  if (clamped == masterVolume_) {
    return;
  }
  masterVolume_ = clamped;
  for (AudioSource* source : sources_) {
    source->ApplyVolume();
  }
}

Tween AudioListener::FadeMasterVolume(float volume, float duration) {
  return GetScene()
      .Tweens()
      .Volume([this] { return masterVolume_; }, [this](float v) { SetMasterVolume(v); }, volume, duration)
      .SetTarget(&Object());
}

void AudioListener::SetPaused(bool paused) {
  isPaused_ = paused;
  ApplyPause();
}

void AudioListener::OnApplicationPause(bool paused) {
  isApplicationPaused_ = paused;
  ApplyPause();
}

// The two flags stay separate so that returning from the background does not lift a pause set
// through SetPaused.
void AudioListener::ApplyPause() { backend_->SetAllPaused(isPaused_ || isApplicationPaused_); }

void AudioListener::OnUpdate() { backend_->Advance(GetScene().GetTime().UnscaledDeltaTime()); }

void AudioListener::OnDestroy() { DetachAll(); }

void AudioListener::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.push_back(&source);
  }
}

void AudioListener::Unregister(AudioSource& source) {
  const auto it = std::find(sources_.begin(), sources_.end(), &source);
  if (it != sources_.end()) {
    *it = sources_.back();
    sources_.pop_back();
  }
}

void AudioListener::DetachAll() {
  // The sources stop their voices while the backend is still there, then forget us.
  for (AudioSource* source : sources_) {
    source->StopVoices();
    // Cleared directly rather than through Detach, which would call Unregister and change sources_
    // during this loop.
    source->listener_ = nullptr;
  }
  sources_.clear();
  if (backend_ != nullptr && backend_ != ownBackend_.get()) {
    backend_->SetAllPaused(false);
  }
}

}  // namespace engine
