/*
 * Adds a hit sound, a burst and a camera shake to the base booster. Both endings, the end of the
 * move and the explosion, run the base step first and then call CheckToShowTnt(false) on the
 * manager, if there is one.
 */
#include "game/combat/TntBooster.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BoosterManager.h"

namespace game {

void TntBooster::EndMove() {
  BaseBooster::EndMove();
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->CheckToShowTnt(false);
  }
}

void TntBooster::PlayHitSound() { PlaySound(SingleSoundFx::HitTnt); }

void TntBooster::Explosion() {
  BaseBooster::Explosion();
  ShowBurst(MultiFxType::TntExplosion);
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->CheckToShowTnt(false);
  }
  engine::Scene& scene = GetScene();
  // Without a main camera the explosion simply goes unshaken.
  if (engine::Camera2D* camera = engine::Camera2D::Main(scene)) {
    camera->ShakeCamera(shakeDuration, shakeStrength, scene.GetRandom());
  }
}

}  // namespace game
