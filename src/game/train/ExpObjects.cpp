#include "game/train/ExpObjects.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/flow/SceneData.h"
#include "game/train/ExpSeed.h"
#include "game/train/ExpsPooling.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// The trail: a short streak of fading sparks left behind in the world as the
// seed flies. Cosmetic, so its values are the look's own, not the scene's.
// It is built shown, so its particle store is reserved with the copy; the
// seed hides it until it flies.
void AddTrail(engine::Scene& scene, engine::SceneObject& root, ExpSeed& seed) {
  engine::SceneObject& obj = scene.CreateObject("Trail", &root);
  engine::ParticleEffect& trail = obj.AddComponent<engine::ParticleEffect>();
  trail.main.loop = true;
  trail.main.duration = 1.0f;
  trail.main.playOnEnable = true;
  trail.main.simulationSpace = engine::ParticleSimulationSpace::World;
  trail.main.startLifetime = {0.15f, 0.3f};
  trail.main.startSpeed = engine::ParticleRange::Constant(0.0f);
  trail.main.startSize = {0.12f, 0.2f};
  trail.main.maxParticles = 40;
  trail.ReserveParticles();  // a pooled seed's first flight allocates nothing
  trail.emission.rateOverTime = 60.0f;
  trail.sizeOverLifetime.endMultiplier = 0.2f;
  trail.colorOverLifetime.endAlpha = 0.0f;
  seed.SetTrail(&trail);
}

}  // namespace

ExpsPooling& BuildExpObjects(engine::Scene& scene, const SceneData& data) {
  const ExpSceneValues& values = data.exps;
  engine::SceneObject& poolObject = scene.CreateObject("ExpsPooling");
  ExpsPooling& pool = poolObject.AddComponent<ExpsPooling>();
  pool.offsetTrain = values.offsetTrain;
  pool.startTime = values.startTime;
  pool.endTime = values.endTime;
  pool.miniTemplates.assign(kExpSeedTypeCount, nullptr);
  for (int i = 0; i < kExpSeedTypeCount; ++i) {
    const ExpSeedType type = static_cast<ExpSeedType>(i);
    const std::string name = std::string("ExpSeed") + kExpSeedTypeNames[static_cast<std::size_t>(i)];
    scene.Prefabs().Register(name, [type, seedValues = values.Seed(type)](engine::SceneObject& root) {
      ExpSeed& seed = root.AddComponent<ExpSeed>();
      seed.expSeedType = type;
      seed.exp = seedValues.exp;
      seed.speedFall = seedValues.speedFall;
      seed.speedMove = seedValues.speedMove;
      root.AddComponent<engine::SpriteRenderer>(seedValues.look);
      AddTrail(root.GetScene(), root, seed);
    });
    pool.miniTemplates[static_cast<std::size_t>(i)] = scene.Prefabs().Find(name);
  }
  // The copies come half a second into the level, outside the scene's build,
  // so each is a finished object (trail store reserved) before it hides.
  for (int i = 0; i < kExpSeedTypeCount; ++i) {
    if (ExpMiniActivePooling* sub = pool.CheckAndAddPooling(i)) {
      sub->SpawnAmount(values.seeds[static_cast<std::size_t>(i)].amount);
    }
  }
  ObjectPooling::Instance().expsPooling = &pool;
  return pool;
}

}  // namespace game
