// Builds the level scene's projectiles and shared effects from scene data:
// the bullet templates (one prefab per filled slot) and their nested pools,
// the effect pools with one short particle effect per filled slot, the
// catalogue of one-shot effects (AnyEffectFxPooling) and the trigger boxes
// around the play field that hide every bullet reaching them. Every pool is
// wired into ObjectPooling.
//
// Bullet template tree:
//   <Bullet_AF1>   Rigidbody2D (kinematic for straight kinds, dynamic under
//                  gravity for thrown ones), trigger CircleCollider2D, the
//                  kind's BaseBullet component
//     Trail        looping ParticleEffect played when shown (when the slot has one)
// Effect templates carry one ParticleEffect that plays once and hides its
// object when done, so copies handed out without a timed return free
// themselves too.
//
// The train gun's pool has one slot per gun id of the gun catalogue (all gun
// ids without one); a gun whose slot has no template fires nothing.
#pragma once

#include <array>

namespace engine {
class Scene;
class SceneObject;
class SkeletonLibrary;
}  // namespace engine

namespace game {

class AnyEffectFxPooling;
class EnemyBulletActivePooling;
class GunData;
class MultiEffectFxPooling;
class PlayerBulletActivePooling;
struct SceneData;

struct BulletObjects {
  PlayerBulletActivePooling* playerBulletPooling = nullptr;
  PlayerBulletActivePooling* impostorBulletPooling = nullptr;
  EnemyBulletActivePooling* enemyBulletFxPooling = nullptr;
  MultiEffectFxPooling* playerMuzzlePooling = nullptr;
  MultiEffectFxPooling* playerImpactPooling = nullptr;
  MultiEffectFxPooling* impostorMuzzlePooling = nullptr;
  MultiEffectFxPooling* impostorImpactPooling = nullptr;
  MultiEffectFxPooling* enemyImpactFxPooling = nullptr;
  MultiEffectFxPooling* enemyMeleeAttackFxPooling = nullptr;
  MultiEffectFxPooling* enemyDeathFxPooling = nullptr;
  AnyEffectFxPooling* anyEffectFxPooling = nullptr;
  // Left, right, top, bottom.
  std::array<engine::SceneObject*, 4> boundaries{};
};

// `skeletons` and `guns` may be null (no gun catalogue: one slot per gun id).
BulletObjects BuildBulletObjects(engine::Scene& scene, const SceneData& sceneData,
                                 const engine::SkeletonLibrary* skeletons, const GunData* guns);

}  // namespace game
