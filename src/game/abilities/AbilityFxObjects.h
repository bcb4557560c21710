// Builds the ability effects of a level scene from the scene data: the
// explosion templates by AbilityFxType and their nested pool (ObjectPooling's
// abilitiesFxPooling), and the effects shown when an ability of a group is
// chosen, by group (chooseAbilityFxPooling). Also dresses the crew grenade's
// impact effect as an explosion, for the bullet objects' builder.
//
// An explosion template's tree:
//   AbilityFx_<type>   ParticleEffect (one burst, played by the pool),
//                      trigger CircleCollider2D, the type's BaseFx
// Each explosion's sub-pool is built at once; its `amount` hidden copies
// follow half a second into the level (outside the scene's build, so each is
// a finished object before it hides), so a chain through a packed group takes
// ready copies.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class AbilitiesFxPooling;
class MultiEffectFxPooling;
struct ExplosionFxValues;
struct SceneData;

struct AbilityFxObjects {
  AbilitiesFxPooling* abilitiesFxPooling = nullptr;
  MultiEffectFxPooling* chooseAbilityFxPooling = nullptr;
};

AbilityFxObjects BuildAbilityFxObjects(engine::Scene& scene, const SceneData& data);

// Turns an effect template (a root carrying its ParticleEffect) into the
// grenade's explosion: a trigger circle and a GrenadeImpactFx with `values`.
void AddGrenadeImpactFx(engine::SceneObject& root, const ExplosionFxValues& values);

}  // namespace game
