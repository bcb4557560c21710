// The holder of the shared pools: bullets, effects, seeds and damage numbers,
// as the scene wires them. Pools of kinds that arrive with later features are
// held by pointer and stay null until their feature fills them.
#pragma once

#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace game {

class MultiEffectFxPooling;
class ExpsPooling;
class EnemyBulletActivePooling;
class PlayerBulletActivePooling;
class AbilitiesFxPooling;
class DamageTextActivePooling;

class ObjectPooling : public Singleton<ObjectPooling> {
 public:
  MultiEffectFxPooling* enemyDeathFxPooling = nullptr;
  MultiEffectFxPooling* enemyMuzzleFxPooling = nullptr;
  EnemyBulletActivePooling* enemyBulletFxPooling = nullptr;
  MultiEffectFxPooling* enemyMeleeAttackFxPooling = nullptr;
  MultiEffectFxPooling* enemyImpactFxPooling = nullptr;
  PlayerBulletActivePooling* playerBulletPooling = nullptr;
  MultiEffectFxPooling* playerMuzzlePooling = nullptr;
  MultiEffectFxPooling* playerImpactPooling = nullptr;
  PlayerBulletActivePooling* impostorBulletPooling = nullptr;
  MultiEffectFxPooling* impostorMuzzlePooling = nullptr;
  MultiEffectFxPooling* impostorImpactPooling = nullptr;
  ExpsPooling* expsPooling = nullptr;
  AbilitiesFxPooling* abilitiesFxPooling = nullptr;
  MultiEffectFxPooling* chooseAbilityFxPooling = nullptr;
  DamageTextActivePooling* damageTextActivePooling = nullptr;
  DamageTextActivePooling* critTextActivePooling = nullptr;

  // A floating damage number: the critical look when isWithCrit. Skipped while
  // the scene has no such pool (tools and tests that build parts of a level).
  void ShowDamage(const engine::Vector3& point, int damage, bool isWithCrit, float originOffsetY) const;
  // Hides every damage number still floating (a level's loading screen opens).
  void ReturnAllDamageToPool() const;
  // Hides every copy of every pool of the scene (the level is left): enemies,
  // bullets, effects, seeds, numbers. Nothing dies, nothing is rewarded.
  void ReturnAllToPool() const;
  // Copies out across every pool of the scene.
  int ActiveCopies() const;

  // Destroys `obj` for good (not pooled) after `time` seconds, also when it
  // is hidden meanwhile; the timer ends quietly if the object goes first.
  void DestroyAfter(engine::SceneObject& obj, float time);
};

}  // namespace game
