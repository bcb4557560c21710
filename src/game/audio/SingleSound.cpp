/*
 * Translates sound ids to names and back through one table, and reads a sound record from a JSON
 * object. A name's position in the table is the number of its id, so both lookups and the reader's
 * "type" field depend on that order. The reader does not stop at the first problem: it notes it
 * with the JsonFields reader and goes on, so a returned record may hold defaults where the data
 * was bad. A caller has to look at the error list before it uses the record.
 */
#include "game/audio/SingleSound.h"

#include <array>
#include <cstddef>

#include "game/util/JsonFields.h"

namespace game {

namespace {

// What String returns when the field could not be read (already reported).
const std::string kNotRead = "\x01";

// Each name stands at the number of its id: "Tap" is 0 and "Foot" is 8. One name too many does not
// compile, but one too few does: the names after the gap move down an id and the last place holds
// an empty view. The spellings are matched exactly against the data files and also serve as the
// default clip names, so changing one here makes data that uses the old spelling fail to load.
constexpr std::array<std::string_view, kSingleSoundFxCount> kSoundNames = {"Tap",
                                                                           "CollectCoin",
                                                                           "Win",
                                                                           "Lose",
                                                                           "ChangeGun",
                                                                           "GunnerYellowShoot",
                                                                           "BazookaShoot",
                                                                           "ImpostorSurprise",
                                                                           "Foot",
                                                                           "BatCreepAttack",
                                                                           "SpiderCreepTakeDamage",
                                                                           "BossSpiderHitTrain",
                                                                           "SpiderCreepAttackTrain",
                                                                           "SpiderCreepDeath",
                                                                           "TrainMoving",
                                                                           "UpgradeTrain",
                                                                           "GateOpen",
                                                                           "TrainLevelUp",
                                                                           "ExpSeedMoveToTrain",
                                                                           "TrainTakeDamage",
                                                                           "Warning",
                                                                           "RollAbility",
                                                                           "SnapAbility",
                                                                           "TrainBreak",
                                                                           "RevivePopup",
                                                                           "Firework",
                                                                           "ReviveSuccess",
                                                                           "WoodDrop",
                                                                           "WoodUp",
                                                                           "CollectEggSuccess",
                                                                           "CountdownNormal",
                                                                           "CountdownLast",
                                                                           "Healing",
                                                                           "BatCreepTakeDamage",
                                                                           "BatCreepDeath",
                                                                           "AppearBoss",
                                                                           "SpiderCreep2TakeDamage",
                                                                           "SpiderCreep2Death",
                                                                           "SpiderCreep2Attack",
                                                                           "BossFoot",
                                                                           "BossDefeat",
                                                                           "HitTnt",
                                                                           "HitMedkit",
                                                                           "FootRight",
                                                                           "FootLeft",
                                                                           "Jump",
                                                                           "PopMini",
                                                                           "ChooseBullet",
                                                                           "ChooseBoost",
                                                                           "ChooseHealth",
                                                                           "ChooseElemental",
                                                                           "ChooseExplosive",
                                                                           "ChooseAll",
                                                                           "MarrowickTakeDamage",
                                                                           "MarrowickDeath",
                                                                           "MarrowickExplosion",
                                                                           "MarrowickSpawn",
                                                                           "MarrowickFootL",
                                                                           "MarrowickFootR",
                                                                           "RocketBazookaExplision",
                                                                           "OpenShopGun"};

}  // namespace

// An id below zero becomes a huge number when cast to std::size_t, so the single comparison with
// the table size refuses values on both sides of the range.
std::string_view SingleSoundFxName(SingleSoundFx id) {
  const auto i = static_cast<std::size_t>(id);
  return i < kSoundNames.size() ? kSoundNames[i] : std::string_view{};
}

// Compares whole names with their case, in table order, and turns the position back into the id:
// "Win" gives id 2, while "win" gives nullopt. The caller decides whether an unknown name is an
// error.
std::optional<SingleSoundFx> SingleSoundFxFromName(std::string_view name) {
  for (std::size_t i = 0; i < kSoundNames.size(); ++i) {
    if (kSoundNames[i] == name) {
      return static_cast<SingleSoundFx>(i);
    }
  }
  return std::nullopt;
}

// Starts from a default record and overwrites only what the object holds, so a key left out keeps
// the default of the struct. lastPlayTime is not read and stays at -5, as for a record that has
// not played yet.
SingleSound ReadSingleSound(JsonFields& fields) {
  SingleSound sound;
  if (!fields.IsObject()) {
    return sound;  // already reported by whoever made the reader
  }
  sound.clip = fields.String("clip");
  // Only a key that is present gets this message, so an object without "clip" is not told that its
  // text is empty.
  if (fields.Has("clip") && sound.clip.empty()) {
    fields.Error("clip", "must name an audio clip, found an empty text");
  }
  if (fields.Has("type")) {
    // kNotRead holds a control character that no name in the table contains. It therefore fails
    // the lookup like an unknown name, and the second test tells the two apart so that a value
    // already reported does not get another error.
    const std::string name = fields.String("type", kNotRead);
    if (const auto id = SingleSoundFxFromName(name)) {
      sound.type = *id;
    } else if (name != kNotRead) {
      fields.Error("type", "\"" + name + "\" is not a sound effect id (Tap, CollectCoin, ... OpenShopGun)");
    }
  }
  if (fields.Has("isCanOverride")) {
    // The fallback repeats the default of the member, so the two have to change together.
    sound.isCanOverride = fields.Bool("isCanOverride", true);
  }
  if (fields.Has("delayNextPlay")) {
    // The delay may run from 0 to 3600 seconds. It matters only for a record with isCanOverride
    // false, as CanPlay accepts the others without looking at it.
    sound.delayNextPlay = fields.Float("delayNextPlay", 0.0f, 0.0f, 3600.0f);
  }
  // Stays behind the reads above: the call is given no list of keys, so the reader can know the
  // accepted ones only from what was asked of it before.
  fields.RejectUnknown();
  return sound;
}

}  // namespace game
