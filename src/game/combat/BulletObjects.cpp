/*
 * Registers a prefab for each filled template slot, puts the pools on scene objects and publishes
 * them for the rest of the game. The slot index is the shared key: one gun id picks the bullet,
 * the muzzle effect and the impact effect, and a slot without values stays null in miniTemplates.
 * Templates go in before copies are made, because the copies are built from them. The prefab
 * builders capture their values by copy, so they do not depend on the scene data after the build.
 * The bullet, muzzle, impact, melee and death pools are handed to ObjectPooling last, once they
 * are filled.
 */
#include "game/combat/BulletObjects.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/abilities/AbilityFxObjects.h"
#include "game/combat/BaseBullet.h"
#include "game/combat/BazookaBullet.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletSceneValues.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/EnemyBulletActivePooling.h"
#include "game/combat/GrenadeBullet.h"
#include "game/combat/GunData.h"
#include "game/combat/GunnerBullet.h"
#include "game/combat/PlayerBulletActivePooling.h"
#include "game/flow/SceneData.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// The enemy bullet's impact effect is set here because the field belongs to EnemyBullet and cannot
// be reached through the returned base reference. Bullet is added after the switch, which also
// covers a value outside the listed kinds.
BaseBullet& AddKind(engine::SceneObject& root, const BulletTemplateValues& t) {
  switch (t.kind) {
    case BulletKind::GunnerBullet: return root.AddComponent<GunnerBullet>();
    case BulletKind::BazookaBullet: return root.AddComponent<BazookaBullet>();
    case BulletKind::GrenadeBullet: return root.AddComponent<GrenadeBullet>();
    case BulletKind::EnemyBullet: {
      EnemyBullet& bullet = root.AddComponent<EnemyBullet>();
      bullet.enemyImpactFx = t.impactFx;
      return bullet;
    }
    case BulletKind::Bullet: break;
  }
  return root.AddComponent<Bullet>();
}

// Decides both the body type and the gravity in BuildBullet, so adding a kind here changes the two
// together.
bool IsThrown(BulletKind kind) { return kind == BulletKind::BazookaBullet || kind == BulletKind::GrenadeBullet; }

void BuildBullet(engine::SceneObject& root, const BulletTemplateValues& t) {
  const bool thrown = IsThrown(t.kind);
  auto& body = root.AddComponent<engine::Rigidbody2D>(thrown ? engine::RigidbodyType2D::Dynamic
                                                             : engine::RigidbodyType2D::Kinematic);
  // A straight kind gets zero whatever its template says, so gravityScale matters only for thrown
  // kinds.
  body.SetGravityScale(thrown ? t.gravityScale : 0.0f);
  body.SetMass(t.mass);
  auto& collider = root.AddComponent<engine::CircleCollider2D>(t.colliderRadius);
  // A trigger reports overlaps without pushing either body, so a hit does not shove the target or
  // deflect the bullet.
  collider.SetTrigger(true);
  root.SetLayer(engine::PhysicsWorld::For(root.GetScene()).NameToLayer("Bullet"));
  BaseBullet& bullet = AddKind(root, t);
  bullet.speedMove = t.speedMove;
  bullet.dirBullet = t.dirBullet;
  bullet.rb = &body;
  // Without a trail bullet.fx keeps its initial value, and no child object is made.
  if (t.trail) {
    engine::SceneObject& trail = root.GetScene().CreateObject("Trail", &root);
    auto& fx = trail.AddComponent<engine::ParticleEffect>();
    fx.main.loop = true;
    fx.main.playOnEnable = false;  // the pool plays it once the bullet is placed
    // In world space the particles stay where they were emitted, so they string out behind the
    // moving bullet instead of travelling with it.
    fx.main.simulationSpace = engine::ParticleSimulationSpace::World;
    // At 60 particles a second, each living 0.15 s, about 9 are alive at once, which stays under
    // the cap of 16.
    fx.main.startLifetime = engine::ParticleRange::Constant(0.15f);
    fx.main.maxParticles = 16;
    fx.ReserveParticles();  // a pooled bullet's first flight allocates nothing
    fx.emission.rateOverTime = 60.0f;
    bullet.fx = &fx;
  }
}

// Fills an already sized list and does not grow it. The loop stops at the shorter of the two
// lengths, since the gun catalogue may differ in size from the value table: with 4 table slots and
// 6 entries in out, entries 4 and 5 stay null; with 3 entries, the fourth table slot is ignored.
template <std::size_t N>
void FillBulletSlots(engine::Scene& scene, std::string_view prefix, std::string_view (*nameOf)(int),
                     const std::array<std::optional<BulletTemplateValues>, N>& slots,
                     std::vector<const engine::Prefab*>& out) {
  for (std::size_t i = 0; i < out.size() && i < N; ++i) {
    const std::optional<BulletTemplateValues>& t = slots[i];
    if (!t.has_value()) {
      continue;
    }
    std::string name = std::string(prefix) + std::string(nameOf(static_cast<int>(i)));
    // The template is copied into the builder, which can run long after this loop and its
    // reference are gone.
    scene.Prefabs().Register(name, [values = *t](engine::SceneObject& root) { BuildBullet(root, values); });
    // Looked up only after registering, as the pool needs the stored prefab and not the name.
    out[i] = scene.Prefabs().Find(name);
  }
}

// Hidden copies of every template of a bullet pool, built with the scene so
// that the first volleys take ready copies.
void PreCreateBullets(GenericNestedPooling<BaseBullet, BulletActivePooling>& pool, int copies) {
  if (copies <= 0) {
    return;
  }
  for (std::size_t i = 0; i < pool.miniTemplates.size(); ++i) {
    // Empty slots have no prefab to copy, so they are passed over.
    if (pool.miniTemplates[i] != nullptr) {
      pool.PreCreate(static_cast<int>(i), copies);
    }
  }
}

// The whole effect is one burst of 12 particles at its start, with no steady emission, and the cap
// of 24 leaves room for it. Particle life is the duration but at most 0.5 s: a 0.15 s muzzle flash
// has particles living 0.15 s, while those of a 1 s effect are gone after half of it.
void BuildEffect(engine::SceneObject& root, float duration) {
  auto& fx = root.AddComponent<engine::ParticleEffect>();
  fx.main.duration = duration;
  fx.main.loop = false;
  fx.main.playOnEnable = false;  // the pool plays it once placed
  fx.main.startLifetime = engine::ParticleRange::Constant(std::min(duration, 0.5f));
  fx.main.maxParticles = 24;
  fx.ReserveParticles();  // a pooled copy's first showing allocates nothing
  // Copies handed out without a timed return hide themselves when done.
  fx.main.stopAction = engine::ParticleStopAction::Disable;
  fx.emission.rateOverTime = 0.0f;
  fx.emission.bursts.push_back({0.0f, 12});
}

// Builds one effect pool with slotCount entries, of which at most the first N can have a template.
// The explosion arguments are optional; the default slot of -1 matches no index, so no effect gets
// a damage circle.
template <typename Pool, int N>
Pool& MakeEffectPool(engine::Scene& scene, const char* objectName, std::string_view prefix,
                     std::string_view (*nameOf)(int), const EffectSlots<N>& slots, std::size_t slotCount,
                     int copiesMadeInAdvance, int explosionSlot = -1,
                     const ExplosionFxValues* explosion = nullptr) {
  Pool& pool = scene.CreateObject(objectName).AddComponent<Pool>();
  pool.miniTemplates.assign(slotCount, nullptr);
  for (std::size_t i = 0; i < slotCount && i < static_cast<std::size_t>(N); ++i) {
    if (!slots[i].has_value()) {
      continue;
    }
    std::string name = std::string(prefix) + std::string(nameOf(static_cast<int>(i)));
    // The slot whose effect is also an explosion (the grenade's impact) carries its damage circle.
    const bool explodes = explosion != nullptr && static_cast<int>(i) == explosionSlot;
    // blast is copied out of the scene data. For a slot that does not explode it is just a default
    // value that the builder does not use.
    scene.Prefabs().Register(name, [duration = *slots[i], explodes,
                                    blast = explodes ? *explosion : ExplosionFxValues{}](engine::SceneObject& root) {
      BuildEffect(root, duration);
      if (explodes) {
        AddGrenadeImpactFx(root, blast);
      }
    });
    pool.miniTemplates[i] = scene.Prefabs().Find(name);
    // Made half a second in, outside the scene's build, so each copy is a
    // finished object before it hides.
    if (copiesMadeInAdvance > 0) {
      // Asked for after the slot's template is stored, since the sub-pool is found by slot index.
      // A null result only means that no copies are made in advance.
      if (auto* sub = pool.CheckAndAddPooling(static_cast<int>(i))) {
        sub->SpawnAmount(copiesMadeInAdvance);
      }
    }
  }
  return pool;
}

// These wrappers turn a slot index into the enum that the name functions take, so that they fit
// the plain function pointer parameter of the builders above.
std::string_view GunName(int i) { return GunTypeName(static_cast<GunType>(i)); }
std::string_view ImpostorName(int i) { return ImpostorGunTypeName(static_cast<ImpostorGunType>(i)); }
// Not every index has to be an enemy, so the id is checked before the cast and others give an
// empty name.
std::string_view EnemyDeathName(int i) {
  return IsEnemyName(i) ? EnemyNameText(static_cast<EnemyName>(i)) : std::string_view{};
}

}  // namespace

// The returned pointers own nothing: the components and objects belong to the scene and go with
// it. Calling this again for another scene replaces the pools that ObjectPooling points to.
BulletObjects BuildBulletObjects(engine::Scene& scene, const SceneData& sceneData,
                                 const engine::SkeletonLibrary* skeletons, const GunData* guns) {
  (void)skeletons;  // bullets and effects are drawn without skeletons
  const BulletSceneValues& values = sceneData.bullets;
  const EffectSceneValues& fx = values.effects;
  BulletObjects out;
  // Slots by gun id as the catalogue has them; ids past the known guns stay empty.
  const std::size_t gunSlots =
      guns != nullptr && !guns->guns.empty() ? guns->guns.size() : static_cast<std::size_t>(kGunTypeCount);

  out.playerBulletPooling = &scene.CreateObject("PlayerBulletPooling").AddComponent<PlayerBulletActivePooling>();
  // Sized first, because FillBulletSlots only writes to entries that exist.
  out.playerBulletPooling->miniTemplates.assign(gunSlots, nullptr);
  FillBulletSlots(scene, "Bullet_", GunName, values.gunBullets, out.playerBulletPooling->miniTemplates);

  out.impostorBulletPooling = &scene.CreateObject("ImpostorBulletPooling").AddComponent<PlayerBulletActivePooling>();
  out.impostorBulletPooling->miniTemplates.assign(kImpostorGunTypeCount, nullptr);
  FillBulletSlots(scene, "ImpostorBullet_", ImpostorName, values.impostorBullets,
                  out.impostorBulletPooling->miniTemplates);

  out.enemyBulletFxPooling = &scene.CreateObject("EnemyBulletFxPooling").AddComponent<EnemyBulletActivePooling>();
  out.enemyBulletFxPooling->miniTemplates.assign(kEnemyBulletFxCount, nullptr);
  FillBulletSlots(scene, "EnemyBullet_", EnemyBulletFxName, values.enemyBullets,
                  out.enemyBulletFxPooling->miniTemplates);
  // These two pools get their copies now, for every filled slot. The train gun's pool is left out
  // and gets per-slot counts further down.
  PreCreateBullets(*out.impostorBulletPooling, sceneData.capacity.impostorBullets);
  PreCreateBullets(*out.enemyBulletFxPooling, sceneData.capacity.enemyBullets);

  // Muzzle and impact pools use the same gunSlots as the bullet pool, so a gun id is a valid index
  // in all three.
  out.playerMuzzlePooling = &MakeEffectPool<MultiEffectFxPooling, kGunTypeCount>(
      scene, "PlayerMuzzlePooling", "PlayerMuzzle_", GunName, fx.playerMuzzle, gunSlots, fx.copiesMadeInAdvance);
  out.playerImpactPooling = &MakeEffectPool<MultiEffectFxPooling, kGunTypeCount>(
      scene, "PlayerImpactPooling", "PlayerImpact_", GunName, fx.playerImpact, gunSlots, fx.copiesMadeInAdvance);
  // Only the mounted gun's slot gets its copies (BaseGun::InitInfo), not all of them.
  out.playerBulletPooling->copiesInAdvance.assign(gunSlots, {0, 0});
  // Each pair holds bullet copies first, then impact copies. Guns past the value table and slots
  // without a template keep {0, 0}.
  for (std::size_t i = 0; i < gunSlots && i < values.gunBullets.size(); ++i) {
    if (const auto& t = values.gunBullets[i]) {
      out.playerBulletPooling->copiesInAdvance[i] = {t->copies, t->impactCopies};
    }
  }
  // The bullet pool needs the impact pool as well, because its pairs also count impact copies.
  out.playerBulletPooling->impactPooling = out.playerImpactPooling;
  out.impostorMuzzlePooling = &MakeEffectPool<MultiEffectFxPooling, kImpostorGunTypeCount>(
      scene, "ImpostorMuzzlePooling", "ImpostorMuzzle_", ImpostorName, fx.impostorMuzzle, kImpostorGunTypeCount, fx.copiesMadeInAdvance);
  const GrenadeImpactSceneValues& grenade = sceneData.abilityFx.grenadeImpact;
  // The carrier names the impact slot that also deals the explosion's damage; without one, -1
  // switches this off. If the carrier's own effect slot is empty, no prefab is made for it and so
  // there is no damage circle either.
  out.impostorImpactPooling = &MakeEffectPool<MultiEffectFxPooling, kImpostorGunTypeCount>(
      scene, "ImpostorImpactPooling", "ImpostorImpact_", ImpostorName, fx.impostorImpact, kImpostorGunTypeCount, fx.copiesMadeInAdvance,
      grenade.carrier.has_value() ? static_cast<int>(*grenade.carrier) : -1, &grenade.explosion);
  out.enemyImpactFxPooling = &MakeEffectPool<MultiEffectFxPooling, kEnemyBulletFxCount>(
      scene, "EnemyImpactFxPooling", "EnemyImpact_", EnemyBulletFxName, fx.enemyImpact, kEnemyBulletFxCount, fx.copiesMadeInAdvance);
  out.enemyMeleeAttackFxPooling = &MakeEffectPool<MultiEffectFxPooling, kEnemyMeleeAttackFxCount>(
      scene, "EnemyMeleeAttackFxPooling", "EnemyMeleeAttack_", EnemyMeleeAttackFxName, fx.enemyMeleeAttack,
      kEnemyMeleeAttackFxCount, fx.copiesMadeInAdvance);
  out.enemyDeathFxPooling = &MakeEffectPool<MultiEffectFxPooling, kEnemyKindCount>(
      scene, "EnemyDeathFxPooling", "EnemyDeath_", EnemyDeathName, fx.enemyDeath, kEnemyKindCount, fx.copiesMadeInAdvance);
  out.anyEffectFxPooling = &MakeEffectPool<AnyEffectFxPooling, kMultiFxTypeCount>(
      scene, "AnyEffectFxPooling", "AnyEffect_", MultiFxTypeName, fx.any, kMultiFxTypeCount, fx.copiesMadeInAdvance);

  // The index ties the values, the side's name and the result together, so all three must keep the
  // same order of sides.
  for (std::size_t i = 0; i < values.boundaries.size(); ++i) {
    const BoundaryValues& b = values.boundaries[i];
    std::string name = "Boundary_" + std::string(kBoundarySides[i]);
    engine::SceneObject& side = scene.CreateObject(name);
    side.SetTag(b.tag);
    side.GetTransform().SetPosition(b.center);
    // Only width and height are used; the depth in the data has no effect on the box.
    side.AddComponent<engine::BoxCollider2D>(b.size.XY()).SetTrigger(true);
    out.boundaries[i] = &side;
  }

  ObjectPooling& pools = ObjectPooling::Instance();
  pools.playerBulletPooling = out.playerBulletPooling;
  pools.impostorBulletPooling = out.impostorBulletPooling;
  pools.enemyBulletFxPooling = out.enemyBulletFxPooling;
  pools.playerMuzzlePooling = out.playerMuzzlePooling;
  pools.playerImpactPooling = out.playerImpactPooling;
  pools.impostorMuzzlePooling = out.impostorMuzzlePooling;
  pools.impostorImpactPooling = out.impostorImpactPooling;
  pools.enemyImpactFxPooling = out.enemyImpactFxPooling;
  pools.enemyMeleeAttackFxPooling = out.enemyMeleeAttackFxPooling;
  pools.enemyDeathFxPooling = out.enemyDeathFxPooling;
  return out;
}

}  // namespace game
