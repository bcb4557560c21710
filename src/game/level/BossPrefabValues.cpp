/*
 * Turns one boss prefab entry into a BossPrefabValues, then in a separate pass checks its skeleton
 * and animation names. ReadBossPrefab settles the class first, because the class decides which
 * further fields are read, and RejectUnknown at the end refuses the keys left over. Numeric reads
 * pass the field's current default as the fallback, so an entry with problems still yields a
 * filled struct while the problems go to the reader. CheckBossPrefabSkeletons needs the skeleton
 * library rather than the JSON, and appends its messages to a plain list.
 */
#include "game/level/BossPrefabValues.h"

#include <array>

#include "engine/anim/SkeletonLibrary.h"
#include "game/audio/SingleSound.h"
#include "game/combat/BulletSceneValues.h"
#include "game/level/BossData.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

// Indexed by the value of BossClass, and cast back to it in BossClassFromText, so the order must
// match the enum: SmallVorrlok is 2 and its text is the third entry. The error text in
// ReadBossPrefab repeats these names and has to be changed along with them.
constexpr std::array<std::string_view, 5> kClassNames = {"GorvakBoss", "VorrlokBoss", "SmallVorrlokBoss",
                                                          "PlinketBoss", "PlinketMiniBoss"};
// Distances are world units on a track 18.4 units wide; waits are seconds.
constexpr float kMaxX = 50.0f;
// Range spells this limit out as 600 in its message, so the two must change together.
constexpr float kMaxWait = 600.0f;
constexpr float kMaxSpeed = 100.0f;

bool IsStrikeLeap(BossClass c) { return c == BossClass::Gorvak || c == BossClass::Vorrlok || c == BossClass::SmallVorrlok; }

float Wait(JsonFields& entry, std::string_view key, float fallback) { return entry.Float(key, fallback, 0.0f, kMaxWait); }
float X(JsonFields& entry, std::string_view key, float fallback) { return entry.Float(key, fallback, -kMaxX, kMaxX); }
float Share(JsonFields& entry, std::string_view key, float fallback) { return entry.Float(key, fallback, 0.0f, 1.0f); }

// Reads a two-number range through the reader's Vector, so [1.5, 2.5] arrives as x = 1.5, y = 2.5,
// z = 0. An absent key or a refused range gives back the whole fallback, never half of each.
MinMaxFloat Range(JsonFields& entry, std::string_view key, MinMaxFloat fallback) {
  const bool present = entry.IsObject() && entry.Has(key);
  const engine::Vector3 v = entry.Vector(key, {fallback.min, fallback.max, 0.0f});
  if (!present) {
    return fallback;
  }
  // A non-zero z means a third number was given. [3, 2] fails on x > y, while [2, 2] passes and
  // means a fixed wait.
  if (v.z != 0.0f || v.x < 0.0f || v.x > v.y || v.y > kMaxWait) {
    entry.Error(key, "must be [min, max] seconds with 0 <= min <= max <= 600");
    return fallback;
  }
  return {v.x, v.y};
}

void ReadSounds(JsonFields& entry, BossClass bossClass, BossSounds& out) {
  JsonFields sounds = entry.Object("sounds");
  // Each field already holds its default from BossSounds, and is overwritten only when the key is
  // there and names a known effect.
  auto read = [&sounds](std::string_view key, SingleSoundFx& field) {
    const std::string name = sounds.String(key);
    if (!sounds.IsObject() || !sounds.Has(key)) {
      return;
    }
    if (const auto id = SingleSoundFxFromName(name)) {
      field = *id;
    } else {
      sounds.Error(key, "'" + name + "' is not a sound effect id (see sounds.json)");
    }
  };
  read("hitTrainSound", out.hitTrainSound);
  read("deadSound", out.deadSound);
  read("spawnSound", out.spawnSound);
  read("idleToMoveSound", out.idleToMoveSound);
  read("moveToAtk1Sound", out.moveToAtk1Sound);
  read("moveToAtk2Sound", out.moveToAtk2Sound);
  // Read for this class alone, so RejectUnknown below refuses the key on the others.
  if (bossClass == BossClass::Plinket) {
    read("transformerSound", out.transformerSound);
  }
  sounds.RejectUnknown();
}

}  // namespace

std::string_view BossClassText(BossClass bossClass) {
  // A negative enum value turns into a huge unsigned index, so the one upper bound check covers
  // both ends and gives empty text.
  const auto i = static_cast<std::size_t>(bossClass);
  return i < kClassNames.size() ? kClassNames[i] : std::string_view{};
}

std::optional<BossClass> BossClassFromText(std::string_view text) {
  for (std::size_t i = 0; i < kClassNames.size(); ++i) {
    if (kClassNames[i] == text) {
      return static_cast<BossClass>(i);
    }
  }
  return std::nullopt;
}

BossPrefabValues ReadBossPrefab(JsonFields& entry) {
  BossPrefabValues out;
  out.name = entry.Name("name");
  const std::string className = entry.String("class");
  if (const auto bossClass = BossClassFromText(className)) {
    // An unknown class leaves bossClass at its Gorvak default, so the rest of the entry is read as
    // a Gorvak and fields of other classes are refused as well. Only a key that is present is
    // reported here, since there is no text to quote for a missing one.
    out.bossClass = *bossClass;
  } else if (entry.IsObject() && entry.Has("class")) {
    entry.Error("class", "'" + className + "' is not a boss class (GorvakBoss, VorrlokBoss, SmallVorrlokBoss, "
                         "PlinketBoss, PlinketMiniBoss)");
  }
  const BossClass c = out.bossClass;

  out.skeleton = entry.Name("skeleton");
  out.idleAnim = entry.Name("idleAnim");
  out.moveAnim = entry.Name("moveAnim");
  out.deathAnim = entry.Name("deathAnim");
  out.attack1Anim = entry.Name("attack1Anim");
  out.attack2Anim = entry.Name("attack2Anim");
  out.scale = entry.Float("scale", out.scale, 0.05f, 20.0f);
  if (c != BossClass::PlinketMini) {
    out.spawnPos = entry.Vector("spawnPos", out.spawnPos);
  }
  out.colliderSize = entry.Vector("colliderSize", out.colliderSize);
  // Vector takes any numbers, so the sign is tested here. The test needs the key to be present;
  // otherwise the message would blame a value the entry never gave.
  if (entry.IsObject() && entry.Has("colliderSize") && (out.colliderSize.x <= 0.0f || out.colliderSize.y <= 0.0f)) {
    entry.Error("colliderSize", "must be [width, height] above 0");
  }
  out.colliderOffset = entry.Vector("colliderOffset", out.colliderOffset);
  out.attackPos = entry.Vector("attackPos", out.attackPos);
  out.headPos = entry.Vector("headPos", out.headPos);
  out.healBarOffsetY = entry.Float("healBarOffsetY", out.healBarOffsetY, 0.0f, 20.0f);
  out.startX = X(entry, "startX", out.startX);
  out.positionAttack1X = X(entry, "positionAttack1X", out.positionAttack1X);
  out.positionAttack2X = X(entry, "positionAttack2X", out.positionAttack2X);
  out.delayTimeStartAttack = Wait(entry, "delayTimeStartAttack", out.delayTimeStartAttack);
  ReadSounds(entry, c, out.sounds);

  // From here on each branch reads fields of certain classes only. A new field must be read in the
  // branch of every class that may carry it, or RejectUnknown refuses it there.
  if (IsStrikeLeap(c)) {
    out.positionPrepareAttack2X = X(entry, "positionPrepareAttack2X", out.positionPrepareAttack2X);
    out.delayTimeAttack80 = Wait(entry, "delayTimeAttack80", out.delayTimeAttack80);
    out.delayTimeAttack5080 = Wait(entry, "delayTimeAttack5080", out.delayTimeAttack5080);
    out.delayTimeAttack50 = Wait(entry, "delayTimeAttack50", out.delayTimeAttack50);
  }
  if (c == BossClass::Vorrlok) {
    out.returnHpPercent = entry.Float("returnHpPercent", out.returnHpPercent, 0.0f, 0.8f);
  }
  if (c == BossClass::SmallVorrlok) {
    const std::string fx = entry.String("deathFxType");
    bool found = false;
    // Matches the text against the names of the three allowed effects instead of looking up any
    // effect name, so a valid name of another effect is still refused. Without a match the default
    // smoke stays.
    for (const MultiFxType smoke :
         {MultiFxType::BlueSpiderDeath, MultiFxType::YellowSpiderDeath, MultiFxType::GraySpiderDeath}) {
      if (MultiFxTypeName(static_cast<int>(smoke)) == fx) {
        out.deathFxType = smoke;
        found = true;
      }
    }
    if (!found && entry.IsObject() && entry.Has("deathFxType")) {
      entry.Error("deathFxType", "'" + fx + "' is not a death smoke (BlueSpiderDeath, YellowSpiderDeath, GraySpiderDeath)");
    }
  }
  if (c == BossClass::Plinket || c == BossClass::PlinketMini) {
    out.headAttackPos = entry.Vector("headAttackPos", out.headAttackPos);
  }
  if (c == BossClass::Plinket) {
    out.delayTimeAttack50100 = Wait(entry, "delayTimeAttack50100", out.delayTimeAttack50100);
    // The same field the strike and leap classes read above. The two branches never both run,
    // because IsStrikeLeap is false for Plinket.
    out.delayTimeAttack50 = Wait(entry, "delayTimeAttack50", out.delayTimeAttack50);
    out.percentDamageChild = Share(entry, "percentDamageChild", out.percentDamageChild);
    out.percentHpChild = Share(entry, "percentHpChild", out.percentHpChild);
    out.twoAttackMiniDuration = Wait(entry, "twoAttackMiniDuration", out.twoAttackMiniDuration);
    // A null pointer skips the block and leaves the list empty. Bad elements are reported and not
    // added, so the list can end up shorter than the JSON array.
    if (const nlohmann::json* offsets = entry.Array("bosssMiniOffset")) {
      for (const nlohmann::json& p : *offsets) {
        if (const auto point = ParsePoint(p)) {
          out.bosssMiniOffset.push_back(*point);
        } else {
          entry.Error("bosssMiniOffset", "every offset must be [x, y] or [x, y, z]");
        }
      }
      // Counts the JSON elements, not the accepted ones: two offsets of which one is malformed
      // give one error about the offset and none about the count.
      if (offsets->size() != 2) {
        entry.Error("bosssMiniOffset", "must hold exactly two offsets, one per minion");
      }
    }
    if (const nlohmann::json* looks = entry.Array("miniBossAssets")) {
      for (const nlohmann::json& look : *looks) {
        // The type test has to come first, because get<std::string>() throws on a JSON value that
        // is not a string.
        if (look.is_string() && !look.get<std::string>().empty()) {
          out.miniBossAssets.push_back(look.get<std::string>());
        } else {
          entry.Error("miniBossAssets", "every minion look must be a skeleton name");
        }
      }
      if (looks->size() != 2) {
        entry.Error("miniBossAssets", "must hold exactly two skeleton names, one per minion");
      }
    }
  }
  if (c == BossClass::PlinketMini) {
    // The lower limit is above zero, so a minion that cannot move is refused.
    out.speedMove = entry.Float("speedMove", out.speedMove, 0.01f, kMaxSpeed);
    const std::string seed = entry.String("expSeedType");
    if (const auto type = ExpSeedTypeFromText(seed)) {
      out.expSeedType = *type;
    } else if (entry.IsObject() && entry.Has("expSeedType")) {
      entry.Error("expSeedType", "'" + seed + "' is not a seed colour (Blue, Orange, Red)");
    }
    out.expSeedCount = entry.Int("expSeedCount", out.expSeedCount, 0, 1000);
    out.offsetDamageY = entry.Float("offsetDamageY", out.offsetDamageY, 0.0f, 20.0f);
    out.minMaxStartAttack2Time = Range(entry, "minMaxStartAttack2Time", out.minMaxStartAttack2Time);
    out.minMaxStartAttack3Time = Range(entry, "minMaxStartAttack3Time", out.minMaxStartAttack3Time);
    out.minMaxAttackContiniosTime = Range(entry, "minMaxAttackContiniosTime", out.minMaxAttackContiniosTime);
  }
  // Has to stay after every read, because a key counts as known only once this entry's class has
  // asked for it.
  entry.RejectUnknown();
  return out;
}

// The field name is glued straight onto path, so path must end with its own separator, as in
// "bosses.json: prefabs[2] (GorvakBoss)." followed by "idleAnim".
void CheckBossPrefabSkeletons(const BossPrefabValues& prefab, const engine::SkeletonLibrary& skeletons,
                              const std::string& path, std::vector<std::string>& problems) {
  auto check = [&](const std::string& skeletonName, std::string_view field) {
    const auto data = skeletons.Find(skeletonName);
    if (data == nullptr) {
      problems.push_back(path + std::string(field) + ": no skeleton \"" + skeletonName + "\" in skeletons.json");
      // Without the skeleton, all five animation lookups would have nothing to search, so one
      // message stands for them.
      return;
    }
    // Only the first pair spells out its type; the list takes its element type from it. The pairs
    // point at the prefab's strings instead of copying them.
    for (const auto& [key, anim] : {std::pair<std::string_view, const std::string*>{"idleAnim", &prefab.idleAnim},
                                    {"moveAnim", &prefab.moveAnim},
                                    {"deathAnim", &prefab.deathAnim},
                                    {"attack1Anim", &prefab.attack1Anim},
                                    {"attack2Anim", &prefab.attack2Anim}}) {
      if (data->FindAnimation(*anim) == nullptr) {
        problems.push_back(path + std::string(key) + ": skeleton \"" + skeletonName + "\" has no animation \"" +
                           *anim + "\"");
      }
    }
  };
  check(prefab.skeleton, "skeleton");
  for (std::size_t i = 0; i < prefab.miniBossAssets.size(); ++i) {
    // Minion looks are held to this prefab's own five animation names, so a look lacking one of
    // them is reported even if the main skeleton has it.
    check(prefab.miniBossAssets[i], "miniBossAssets[" + std::to_string(i) + "]");
  }
}

}  // namespace game
