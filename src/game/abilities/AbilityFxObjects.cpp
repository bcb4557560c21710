/*
 * Turns the scene's effect values into prefab templates and the two pools that copy them.
 * BuildAbilityFxObjects makes two similar passes, one for each pool: size the template list,
 * register a builder for each filled slot, store the template found under that name, then have the
 * slot's sub-pool prepare copies. The builders share small helpers for the burst, the trigger
 * circle and the explosion's numbers. AddGrenadeImpactFx reuses the last two on a root made
 * elsewhere.
 */
#include "game/abilities/AbilityFxObjects.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/abilities/AbilitiesFxPooling.h"
#include "game/abilities/AbilityFxSceneValues.h"
#include "game/abilities/DeathBombFx.h"
#include "game/abilities/GrenadeImpactFx.h"
#include "game/flow/SceneData.h"
#include "game/util/EffectPools.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

// The look is the effect's own, not the scene's: a single burst of sparks
// that lives no longer than the effect, so nothing is left when the pool
// hides the copy.
engine::ParticleEffect& AddBurst(engine::SceneObject& root, float duration, int count) {
  auto& fx = root.AddComponent<engine::ParticleEffect>();
  fx.main.duration = duration;
  fx.main.loop = false;
  fx.main.playOnEnable = false;  // the pool plays it once placed
  // Sparks live as long as the effect but at most 0.6 seconds: a duration of 1.0 gives 0.6, one of
  // 0.4 gives 0.4.
  fx.main.startLifetime = engine::ParticleRange::Constant(std::min(duration, 0.6f));
  fx.main.startSpeed = {1.0f, 3.0f};
  fx.main.maxParticles = count;
  fx.shape.arc = 360.0f;
  // With no steady rate, the burst at time 0 is the only source of sparks, and maxParticles equals
  // its count so the whole burst fits.
  fx.emission.rateOverTime = 0.0f;
  fx.emission.bursts.push_back({0.0f, count});
  fx.colorOverLifetime.endAlpha = 0.0f;
  return fx;
}

// The layer is looked up by name in the physics world of the root's own scene, so the root must
// already belong to one.
engine::CircleCollider2D& AddCircle(engine::SceneObject& root, const ExplosionFxValues& values) {
  auto& circle = root.AddComponent<engine::CircleCollider2D>(values.startSizeCollider);
  circle.SetTrigger(true);
  root.SetLayer(engine::PhysicsWorld::For(root.GetScene()).NameToLayer("AbilityFx"));
  return circle;
}

template <typename Explosion>
void DressExplosion(Explosion& explosion, engine::ParticleEffect* fx, const ExplosionFxValues& values) {
  explosion.fx = fx;
  explosion.startSizeCollider = values.startSizeCollider;
  explosion.endSizeCollider = values.endSizeCollider;
  explosion.scaleDuration = values.scaleDuration;
  explosion.percentDamage = values.percentDamage;
}

// Which BaseFx a type's template carries.
void BuildAbilityFx(engine::SceneObject& root, AbilityFxType type, const AbilityFxTemplateValues& values) {
  // The burst is added first because the explosion component is handed its address below.
  engine::ParticleEffect& fx = AddBurst(root, values.duration, 24);
  AddCircle(root, values.explosion);
  // There is no default case: a new type gets a burst and a circle but no explosion until it is
  // given a case here.
  switch (type) {
    case AbilityFxType::DeathBomb:
      // The circle is left for the explosion to take from its object.
      DressExplosion(root.AddComponent<DeathBombFx>(), &fx, values.explosion);
      break;
  }
}

}  // namespace

// Adds no burst of its own, unlike BuildAbilityFx: the explosion gets whatever ParticleEffect the
// root already carries.
void AddGrenadeImpactFx(engine::SceneObject& root, const ExplosionFxValues& values) {
  AddCircle(root, values);
  DressExplosion(root.AddComponent<GrenadeImpactFx>(), root.GetComponent<engine::ParticleEffect>(), values);
}

AbilityFxObjects BuildAbilityFxObjects(engine::Scene& scene, const SceneData& data) {
  const AbilityFxSceneValues& values = data.abilityFx;
  AbilityFxObjects out;

  AbilitiesFxPooling& pool = scene.CreateObject("AbilitiesFxPooling").AddComponent<AbilitiesFxPooling>();
  // One slot for each type, so the index stays equal to the AbilityFxType value even when a type
  // before it has no template.
  pool.miniTemplates.assign(kAbilityFxTypeCount, nullptr);
  for (std::size_t i = 0; i < values.effects.size(); ++i) {
    if (!values.effects[i].has_value()) {
      continue;
    }
    const auto type = static_cast<AbilityFxType>(i);
    const std::string name = "AbilityFx_" + std::string(kAbilityFxTypeNames[i]);
    // The builder holds its own copy of the type and values, so it does not need `data` to be
    // alive when it runs.
    scene.Prefabs().Register(name, [type, t = *values.effects[i]](engine::SceneObject& root) {
      BuildAbilityFx(root, type, t);
    });
    pool.miniTemplates[i] = scene.Prefabs().Find(name);
    // The slot above is filled before the pool is asked for this index; a null answer just means
    // no copies are made in advance.
    if (AbilityActivePooling* sub = pool.CheckAndAddPooling(static_cast<int>(i))) {
      sub->SpawnAmount(values.effects[i]->amount);
    }
  }
  out.abilitiesFxPooling = &pool;

  const ChooseAbilityFxSceneValues& choose = values.chooseAbility;
  MultiEffectFxPooling& chosen = scene.CreateObject("ChooseAbilityFxPooling").AddComponent<MultiEffectFxPooling>();
  // The list has five slots, 0 to 4, so kAllAbilityGens (5) is not an index into it.
  chosen.miniTemplates.assign(kAbilityGenCount, nullptr);
  for (std::size_t i = 0; i < choose.effects.size(); ++i) {
    if (!choose.effects[i].has_value()) {
      continue;
    }
    const std::string name = "ChooseAbilityFx_" + std::string(kAbilityGenTypeNames[i]);
    scene.Prefabs().Register(name, [duration = *choose.effects[i]](engine::SceneObject& root) {
      // Shown without a timed return too (ShowAndReturn): it hides itself when done.
      AddBurst(root, duration, 32).main.stopAction = engine::ParticleStopAction::Disable;
    });
    chosen.miniTemplates[i] = scene.Prefabs().Find(name);
    // A count of zero or less leaves the sub-pool unasked for here, whereas the pass above asks
    // for one whatever the amount.
    if (choose.copiesMadeInAdvance > 0) {
      if (EffectActivePooling* sub = chosen.CheckAndAddPooling(static_cast<int>(i))) {
        sub->SpawnAmount(choose.copiesMadeInAdvance);
      }
    }
  }
  out.chooseAbilityFxPooling = &chosen;

  ObjectPooling& pools = ObjectPooling::Instance();
  pools.abilitiesFxPooling = out.abilitiesFxPooling;
  pools.chooseAbilityFxPooling = out.chooseAbilityFxPooling;
  return out;
}

}  // namespace game
