/*
 * Gives the common booster a medkit's sound, burst and heal, and calls CheckToShowMedkit whether
 * the crate finishes its move or is blown up.
 */
#include "game/combat/MedkitBooster.h"

#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/combat/BoosterManager.h"

namespace game {

void MedkitBooster::EndMove() {
  BaseBooster::EndMove();
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->CheckToShowMedkit();
  }
}

void MedkitBooster::PlayHitSound() { PlaySound(SingleSoundFx::HitMedkit); }

void MedkitBooster::Explosion() {
  // Read first, so the heal starts here whatever the base explosion does to the object.
  const engine::Vector3 at = GetTransform().Position();
  BaseBooster::Explosion();
  ShowBurst(MultiFxType::MedkidExplosion);
  if (BoosterManager* boosters = BoosterManager::InstanceIfAny()) {
    boosters->SpawnHealMedkit(at.XY());
    boosters->CheckToShowMedkit();
  }
}

}  // namespace game
