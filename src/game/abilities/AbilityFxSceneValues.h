// The ability effects' values as the level scene sets them (data/scene.json,
// "abilityFx"): the explosion template of each ability effect type (its
// growing damage circle, how long its particle effect runs, copies made in
// advance), which crew impact effect carries the grenade's explosion and how
// that explosion grows, and the effects shown when an ability of a group is
// chosen. Effect slots are keyed by name (an AbilityFxType, an
// AbilityGenType); a slot left out has no template, so that index shows
// nothing. The defaults are the shipped scene's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/abilities/AbilityFxType.h"
#include "game/abilities/AbilityGenType.h"
#include "game/combat/ImpostorGunType.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

class JsonFields;

// The growing damage circle of an explosion object.
struct ExplosionFxValues {
  float startSizeCollider = 0.2f;  // radius when it starts
  float endSizeCollider = 1.5f;    // radius it grows to
  float scaleDuration = 0.3f;      // seconds of growth (out-cubic)
  float percentDamage = 1.0f;      // share of the damage base each enemy reached takes
};

// One ability effect template.
struct AbilityFxTemplateValues {
  ExplosionFxValues explosion;
  float duration = 1.0f;  // the particle effect's length; the copy goes back to its pool after it
  int amount = 0;         // copies made half a second into the level, so a chain finds them ready
};

struct GrenadeImpactSceneValues {
  // The crew weapon whose impact effect is the grenade's explosion; none: grenades only shake and hit.
  std::optional<ImpostorGunType> carrier = ImpostorGunType::BazookaGrenade;
  ExplosionFxValues explosion{0.2f, 1.4f, 0.25f, 1.0f};
};

struct ChooseAbilityFxSceneValues {
  // By AbilityGenType: the effect's duration in seconds, or empty.
  std::array<std::optional<float>, kAbilityGenCount> effects{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  int copiesMadeInAdvance = 3;
};

struct AbilityFxSceneValues {
  // By AbilityFxType.
  std::array<std::optional<AbilityFxTemplateValues>, kAbilityFxTypeCount> effects{
      AbilityFxTemplateValues{{0.2f, 1.5f, 0.3f, 0.5f}, 1.0f, 20}};
  GrenadeImpactSceneValues grenadeImpact;
  ChooseAbilityFxSceneValues chooseAbility;
};

// Reads the "abilityFx" section from the root object (strict: every field
// named, messages collected in `errors`; on any problem the caller keeps the
// old values).
void ReadAbilityFxSceneValues(JsonFields& root, std::vector<std::string>& errors, AbilityFxSceneValues& out);
// The effects are particles and circles: they name no skeleton.
void CheckAbilityFxSceneValuesSkeletons(const AbilityFxSceneValues& values, const engine::SkeletonLibrary& skeletons,
                                        std::vector<std::string>& problems);

}  // namespace game
