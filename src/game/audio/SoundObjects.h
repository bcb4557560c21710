// Builds the scene's sound objects: the ear (an engine::AudioListener on the
// backend the front end opened, unless the scene already has one) and the
// sound manager with its music source and its pool of effect sources made up
// front. The desktop game passes its device and its synthesised clips; the
// simulator and tests pass nothing and get a silent, fully working manager.
#pragma once

namespace engine {
class AudioBackend;
class AudioClipLibrary;
class AudioListener;
class Scene;
}  // namespace engine

namespace game {

class SoundManager;
struct SoundSceneValues;

struct SoundSetup {
  const SoundSceneValues* values = nullptr;         // null: the built-in values
  const engine::AudioClipLibrary* clips = nullptr;  // null: every sound silent (it must outlive the scene)
  engine::AudioBackend* backend = nullptr;          // null: the listener's own null backend (outlives the scene)
};

struct SoundObjects {
  engine::AudioListener* listener = nullptr;
  SoundManager* soundManager = nullptr;
};

SoundObjects BuildSoundObjects(engine::Scene& scene, const SoundSetup& setup = {});

}  // namespace game
