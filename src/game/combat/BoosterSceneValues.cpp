/*
 * Reads the "boosters" settings over the defaults already in the output, with each field's current
 * value as its fallback. Numbers carry their allowed range in the read call, and problems are
 * reported through JsonFields, so the separate error list is not used here.
 */
#include "game/combat/BoosterSceneValues.h"

#include "game/audio/SingleSound.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Reads a pair through the vector reader: x is the minimum, y the maximum, and z must be 0, which
// rejects a nonzero third number. So [2, 5] gives 2 to 5 s, while [5, 2] reports an error and
// keeps the fallback. An absent key returns the fallback before the checks, so a default is never
// reported as a mistake in the data.
MinMaxFloat ReadWait(JsonFields& fields, std::string_view key, MinMaxFloat fallback) {
  const bool present = fields.IsObject() && fields.Has(key);
  const engine::Vector3 v = fields.Vector(key, {fallback.min, fallback.max, 0.0f});
  if (!present) {
    return fallback;
  }
  if (v.z != 0.0f || v.x < 0.0f || v.x > v.y || v.y > 600.0f) {
    fields.Error(key, "must be [min, max] seconds with 0 <= min <= max <= 600");
    return fallback;
  }
  return {v.x, v.y};
}

void ReadCrate(JsonFields& crate, bool isMedkit, CrateSceneValues& out) {
  out.totalHp = crate.Int("totalHp", out.totalHp, 1, 1000000);
  out.offsetDamagePos = crate.Vector("offsetDamagePos", out.offsetDamagePos);
  const std::string sound = crate.String("explosionSound");
  // The presence test separates a missing sound, which keeps the default, from a misspelt one,
  // which is an error and also leaves the default in place.
  if (crate.IsObject() && crate.Has("explosionSound")) {
    if (const auto id = SingleSoundFxFromName(sound)) {
      out.explosionSound = *id;
    } else {
      crate.Error("explosionSound", "'" + sound + "' is not a sound effect id");
    }
  }
  out.colliderRadius = crate.Float("colliderRadius", out.colliderRadius, 0.01f, 20.0f);
  out.healBarOffsetY = crate.Float("healBarOffsetY", out.healBarOffsetY, 0.0f, 20.0f);
  // Each kind reads only its own fields, and the rejection of unknown keys comes last, so a shake
  // setting under the medkit is not accepted silently.
  if (isMedkit) {
    out.restoreHpPercent = crate.Float("restoreHpPercent", out.restoreHpPercent, 0.0f, 1.0f);
  } else {
    out.shakeDuration = crate.Float("shakeDuration", out.shakeDuration, 0.0f, 10.0f);
    out.shakeStrength = crate.Float("shakeStrength", out.shakeStrength, 0.0f, 10.0f);
  }
  crate.RejectUnknown();
}

}  // namespace

void ReadBoosterSceneValues(JsonFields& root, std::vector<std::string>& /*errors*/, BoosterSceneValues& out) {
  JsonFields b = root.Object("boosters");
  out.minEnemyToShowTnt = b.Int("minEnemyToShowTnt", out.minEnemyToShowTnt, 0, 100000);
  out.delayStartTurnShowTnt = ReadWait(b, "delayStartTurnShowTnt", out.delayStartTurnShowTnt);
  out.delayShowNextTnt = ReadWait(b, "delayShowNextTnt", out.delayShowNextTnt);
  out.maxTntPerWave = b.Int("maxTntPerWave", out.maxTntPerWave, 0, 1000);
  out.maxHpToShowMedkit = b.Float("maxHpToShowMedkit", out.maxHpToShowMedkit, 0.0f, 1.0f);
  out.delayShowNextMedkit = ReadWait(b, "delayShowNextMedkit", out.delayShowNextMedkit);
  out.maxMedkitPerWave = b.Int("maxMedkitPerWave", out.maxMedkitPerWave, 0, 1000);
  out.scaleTime = b.Float("scaleTime", out.scaleTime, 0.0f, 60.0f);
  out.speedMoveToTrain = b.Float("speedMoveToTrain", out.speedMoveToTrain, 0.01f, 100.0f);
  JsonFields tnt = b.Object("tnt");
  ReadCrate(tnt, false, out.tnt);
  JsonFields medkit = b.Object("medkit");
  ReadCrate(medkit, true, out.medkit);
  // Must follow every read of this object, the two nested crates included, because only then are
  // all its expected keys known.
  b.RejectUnknown();
}

}  // namespace game
