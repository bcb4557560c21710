// Reads the "abilityFx" section: "effects" keyed by AbilityFxType name,
// "grenadeImpact" with its carrier (a crew weapon name, or "" for none), and
// "chooseAbility" with its effects keyed by group name.
#include "game/abilities/AbilityFxSceneValues.h"

#include <sstream>

#include "engine/anim/SkeletonLibrary.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

constexpr float kMaxRadius = 20.0f;
constexpr float kMinSeconds = 0.01f;
constexpr float kMaxSeconds = 60.0f;
// A factor, not a percentage: HurtEnemy multiplies it by the damage base, so 0.5 on a base of 30
// hits for 15 and the limit of 100 is a hundredfold hit.
constexpr float kMaxPercentDamage = 100.0f;
constexpr int kMaxAmount = 1000;

void ReadExplosion(JsonFields& object, std::vector<std::string>& errors, ExplosionFxValues& out) {
  // The radii are compared only if reading them added no error, so a bad radius does not earn a
  // second, misleading message. Errors from earlier sections do not matter. Equal radii pass; 0.2
  // growing to 0.1 is refused.
  const std::size_t before = errors.size();
  out.startSizeCollider = object.Float("startSizeCollider", out.startSizeCollider, 0.0f, kMaxRadius);
  out.endSizeCollider = object.Float("endSizeCollider", out.endSizeCollider, 0.0f, kMaxRadius);
  // A circle that shrank would hurt nothing new after its first step; a typo, not a look.
  if (errors.size() == before && out.endSizeCollider < out.startSizeCollider) {
    std::ostringstream problem;
    problem << "must not be below startSizeCollider (" << out.startSizeCollider << "), found " << out.endSizeCollider;
    object.Error("endSizeCollider", problem.str());
  }
  out.scaleDuration = object.Float("scaleDuration", out.scaleDuration, kMinSeconds, kMaxSeconds);
  out.percentDamage = object.Float("percentDamage", out.percentDamage, 0.0f, kMaxPercentDamage);
}

void ReadEffects(JsonFields& section, std::vector<std::string>& errors,
                 std::array<std::optional<AbilityFxTemplateValues>, kAbilityFxTypeCount>& out) {
  // Clears the struct's default DeathBomb slot first, so a type left out of the data means no
  // template, not the default one.
  out.fill(std::nullopt);
  JsonFields slots = section.Object("effects");
  if (!slots.IsObject()) {
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::string_view name = kAbilityFxTypeNames[i];
    if (!slots.Has(name)) {
      continue;
    }
    JsonFields slot = slots.Object(name);
    // Starts from the plain struct defaults (amount 0, percentDamage 1), not from the slot just
    // cleared (20 and 0.5).
    AbilityFxTemplateValues t;
    t.duration = slot.Float("duration", t.duration, kMinSeconds, kMaxSeconds);
    t.amount = slot.Int("amount", t.amount, 0, kMaxAmount);
    ReadExplosion(slot, errors, t.explosion);
    slot.RejectUnknown();
    out[i] = t;
  }
  // The loop passes over a misspelt type name in silence; this check after it is what reports the
  // name.
  slots.RejectUnknown();
}

void ReadGrenadeImpact(JsonFields& section, std::vector<std::string>& errors, GrenadeImpactSceneValues& out) {
  JsonFields grenade = section.Object("grenadeImpact");
  const std::string carrier = grenade.String("carrier", std::string(ImpostorGunTypeName(ImpostorGunType::BazookaGrenade)));
  out.carrier = ImpostorGunTypeFromName(carrier);
  // An empty name is a valid choice. An unknown one is reported only when the field is really
  // there, or the message would blame a name the data never wrote.
  if (carrier.empty()) {
    out.carrier.reset();
  } else if (!out.carrier.has_value() && grenade.IsObject() && grenade.Has("carrier")) {
    std::string names;
    for (const std::string_view name : kImpostorGunTypeNames) {
      names += "\"" + std::string(name) + "\", ";
    }
    grenade.Error("carrier", "must name a crew weapon (" + names + "or \"\" for none), found \"" + carrier + "\"");
  }
  // Read whatever the carrier is, so the explosion's fields are still checked when no weapon
  // carries it.
  ReadExplosion(grenade, errors, out.explosion);
  grenade.RejectUnknown();
}

void ReadChooseAbility(JsonFields& section, ChooseAbilityFxSceneValues& out) {
  JsonFields choose = section.Object("chooseAbility");
  out.copiesMadeInAdvance = choose.Int("copiesMadeInAdvance", out.copiesMadeInAdvance, 0, kMaxAmount);
  out.effects.fill(std::nullopt);
  JsonFields slots = choose.Object("effects");
  if (slots.IsObject()) {
    for (std::size_t i = 0; i < out.effects.size(); ++i) {
      const std::string_view name = kAbilityGenTypeNames[i];
      if (slots.Has(name)) {
        // A slot here is a bare number of seconds, not an object as in ReadEffects.
        out.effects[i] = slots.Float(name, 1.0f, kMinSeconds, kMaxSeconds);
      }
    }
    slots.RejectUnknown();
  }
  choose.RejectUnknown();
}

}  // namespace

// Each part is read even after another failed, so one pass gathers the problems of all three.
// `out` is overwritten along the way, so a caller that must keep its old values passes a copy.
// Unknown keys are refused last, once the three readers have asked for theirs.
void ReadAbilityFxSceneValues(JsonFields& root, std::vector<std::string>& errors, AbilityFxSceneValues& out) {
  JsonFields section = root.Object("abilityFx");
  ReadEffects(section, errors, out.effects);
  ReadGrenadeImpact(section, errors, out.grenadeImpact);
  ReadChooseAbility(section, out.chooseAbility);
  section.RejectUnknown();
}

// Adds no problem: the values read above are numbers and a crew weapon's name.
void CheckAbilityFxSceneValuesSkeletons(const AbilityFxSceneValues& values, const engine::SkeletonLibrary& skeletons,
                                        std::vector<std::string>& problems) {
  (void)values;
  (void)skeletons;
  (void)problems;
}

}  // namespace game
