// The scene's ear: the master volume, the backend every source plays on, and
// the per-frame clock of that backend.
//
// One listener per scene (a second one is ignored, with a warning). Sources
// find it on first use and stay registered with it, so a master volume change
// reaches every voice at once, and whichever of the two goes first unhooks
// the other. The listener owns a NullAudioBackend unless given another one
// (the desktop front end's SdlAudioBackend, which outlives scenes).
//
// Clock: once per frame (its OnUpdate) it advances the backend by the frame's
// real, unscaled delta, so sounds run on at time scale 0 — the revival
// countdown ticks while the game stands still — and the application going to
// the background (OnApplicationPause) holds every voice until it returns.
// SetPaused does the same on demand.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioBackend;
class AudioSource;
class NullAudioBackend;
class Scene;

class AudioListener final : public Component {
 public:
  // backend nullptr: a NullAudioBackend of the listener's own.
  explicit AudioListener(AudioBackend* backend = nullptr);
  ~AudioListener() override;

  // The scene's listener (first in creation order, inactive ones included), or nullptr.
  static AudioListener* Find(const Scene& scene);

  AudioBackend& Backend() const { return *backend_; }
  // Moves playback to another backend (nullptr: the listener's own null one);
  // everything playing on the old one is stopped.
  void UseBackend(AudioBackend* backend);

  // 0..1; multiplies every source's volume.
  float MasterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  // A volume tween on the master volume, aimed at this listener's object. It
  // runs in scaled time unless made unscaled (SetUnscaledTime()).
  Tween FadeMasterVolume(float volume, float duration);

  bool IsPaused() const { return isPaused_; }
  void SetPaused(bool paused);

  std::size_t SourceCount() const { return sources_.size(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 public:
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioSource;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void DetachAll();
  void ApplyPause();

  std::unique_ptr<NullAudioBackend> ownBackend_;
  AudioBackend* backend_ = nullptr;
  std::vector<AudioSource*> sources_;
  float masterVolume_ = 1.0f;
  bool isPaused_ = false;
  bool isApplicationPaused_ = false;
};

}  // namespace engine
