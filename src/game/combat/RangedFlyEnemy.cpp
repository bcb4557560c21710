/*
 * Fills in the flyer's part of the shared cycle: where its firing points lie, its sounds, and the
 * sorting layer its mesh draws in. The layer follows the "HeadGate" trigger events, with OnDisable
 * covering the case where no exit event arrives.
 */
#include "game/combat/RangedFlyEnemy.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyKinds.h"
#include "game/level/EnemySpawner.h"

namespace game {

void RangedFlyEnemy::OnDisable() {
  RangedEnemy::OnDisable();
  // A hidden body hears no exit from the gate; it comes back outside it.
  if (mesh != nullptr && mesh->SortingLayerName() == kGateLayer) {
    mesh->SetSortingLayerName(kPlayLayer);
  }
}

engine::Vector3 RangedFlyEnemy::TargetMove(int index) {
  const engine::Vector3 p = RangedFiringPoint(index, attackRange, moveRange, GetScene().GetRandom());
  const EnemySpawner* spawner = EnemySpawner::InstanceIfAny();
  // The factor scales the whole coordinate, so the push is away from the world origin: (3, 4) with
  // 1.2 becomes (3.6, 4.8). Without a spawner the point stays as it is.
  return p * (spawner != nullptr ? spawner->PercentDir(index) : 1.0f);
}

void RangedFlyEnemy::TriggerEnter(engine::Collider2D& collider) {
  if (mesh != nullptr && collider.CompareTag("HeadGate")) {
    mesh->SetSortingLayerName(kGateLayer);
  }
}

void RangedFlyEnemy::TriggerExit(engine::Collider2D& collider) {
  if (mesh != nullptr && collider.CompareTag("HeadGate")) {
    mesh->SetSortingLayerName(kPlayLayer);
  }
}

void RangedFlyEnemy::PlaySoundAttack() { PlaySound(SingleSoundFx::BatCreepAttack); }

void RangedFlyEnemy::PlaySoundHit() { PlaySound(SingleSoundFx::BatCreepTakeDamage); }

void RangedFlyEnemy::PlaySoundDeath() { PlaySound(SingleSoundFx::BatCreepDeath); }

}  // namespace game
