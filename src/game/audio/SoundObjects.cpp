/*
 * Sets up a scene's listener and sound manager and returns pointers to both. A listener already in
 * the scene is reused, and changes its backend only when the setup brings one. The manager is
 * created first, then its music source as a child, then the records and clips, and last the pool.
 */
#include "game/audio/SoundObjects.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundSceneValues.h"

namespace game {

SoundObjects BuildSoundObjects(engine::Scene& scene, const SoundSetup& setup) {
  const SoundSceneValues defaults;
  const SoundSceneValues& values = setup.values != nullptr ? *setup.values : defaults;
  engine::Scene::BuildScope build(scene);
  SoundObjects out;

  out.listener = engine::AudioListener::Find(scene);
  if (out.listener == nullptr) {
    out.listener = &scene.CreateObject("AudioListener").AddComponent<engine::AudioListener>(setup.backend);
  } else if (setup.backend != nullptr) {
    out.listener->UseBackend(setup.backend);
  }

  engine::SceneObject& managerObject = scene.CreateObject("SoundManager");
  SoundManager& manager = managerObject.AddComponent<SoundManager>();
  engine::AudioSource& music = scene.CreateObject("BgMusic", &managerObject).AddComponent<engine::AudioSource>();
  music.SetLoop(true);
  music.SetVolume(0.0f);  // the first fade-in rises from silence
  // Has to come before Configure, which gives the music clip only to a source it finds here.
  manager.bgMusic = &music;
  manager.Configure(values, setup.clips);
  manager.Prewarm(values.poolSize);
  out.soundManager = &manager;
  return out;
}

}  // namespace game
