// Loading the ability catalogue, strictly and all or nothing: everything is
// read into a scratch catalogue, every breach of the rules is reported with
// its file, entry and field, and only a clean catalogue replaces the caller's.
//
// Besides the shape of each field, the rules the roll and effect code rely
// on are checked here once, so the game never meets them at play time:
// the groups stand in group order (every rule indexes the list by group);
// each ability type appears once (every lookup is by type); Heal and HpBoost
// sit in Healths and the two on-hit bullets in Bullets (the health pick and
// the early-level filter look for them there); each effect list holds
// exactly the abilities with that kind of effect; and the per-level lists of
// Multishot and DouBullet reach their maxSelect, which must be set.
#include "game/abilities/AbilityData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/core/DataFile.h"
#include "game/util/CatalogueFields.h"
#include "game/util/CatalogueLoad.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

using nlohmann::json;
using catalogue::kNotRead;
using catalogue::NameList;
using catalogue::ReadText;

// The default stream format keeps six significant digits, so 0.9f widened to double prints as 0.9,
// where std::to_string would give 0.900000.
std::string Num(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::vector<std::string_view> TypeNames() {
  std::vector<std::string_view> names;
  for (const auto& [type, name] : kAbilityTypeNames) {
    names.push_back(name);
  }
  return names;
}

// An ability written by name; an unknown name is reported with the choices.
std::optional<AbilityType> ParseType(JsonFields& f, const std::string& where, const json& value) {
  // The is_string test must come first, because get<std::string>() throws on a number or null.
  // Such a value ends up as an empty optional instead and gets the same message as a misspelt
  // name.
  const std::optional<AbilityType> type =
      value.is_string() ? AbilityTypeByName(value.get<std::string>()) : std::optional<AbilityType>{};
  if (!type) {
    f.Error(where, "must name an ability (" + NameList(TypeNames(), 0) + "), found " + engine::ShownJson(value));
  }
  return type;
}

// A list of ability names; each name at most once.
std::vector<AbilityType> ReadTypeList(JsonFields& f, std::string_view key) {
  std::vector<AbilityType> out;
  const json* list = f.Array(key);
  if (list == nullptr) {
    return out;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    // A name that fails to parse has been reported by ParseType and is left out, so the result can
    // be shorter than the JSON array. The path uses the JSON index i, not the length of the
    // result, and so still points at the right element.
    if (const auto type = ParseType(f, where, (*list)[i])) {
      // Only the repeat is dropped: for ["Heal", "Heal"] the result holds one Heal and the error
      // names element 1. CheckEffectList relies on this when it compares lists by their size.
      if (std::find(out.begin(), out.end(), *type) != out.end()) {
        f.Error(where, std::string(AbilityTypeName(*type)) + " is listed twice");
        continue;
      }
      out.push_back(*type);
    }
  }
  return out;
}

// A percentage written as a fraction. Below -1 a damage or hit-point change
// would turn the value negative; `max` keeps a period reduction below 100 %.
float ReadFraction(JsonFields& f, std::string_view key, float min, float max) {
  // The value is returned even when it is out of range. The recorded error is what keeps it out of
  // the game, since one error is enough to make the whole load fail.
  const float value = f.Float(key, 0.0f);
  if (value < min || value > max) {
    f.Error(key, "must lie in [" + Num(min) + ", " + Num(max) + "] (a fraction: 0.2 is 20 %), found " + Num(value));
  }
  return value;
}

constexpr float kMinChange = -1.0f;
// As a fraction, 100 is a change of 10000 %; an upper limit of 1 would refuse every gain above 100
// %.
constexpr float kMaxChange = 100.0f;
// A period shortened by 100 % or more would fire every frame or never.
constexpr float kMaxPeriodCut = 0.9f;

ShootAndDamage ReadShootAndDamage(const json& entry, const std::string& file, const std::string& path,
                                  std::vector<std::string>& errors) {
  ShootAndDamage out;
  JsonFields f(entry, file, path, errors);
  // An entry that is not an object still gives a default element, which the caller appends, so the
  // levels after it keep their index.
  if (!f.IsObject()) {
    return out;
  }
  // The period takes the tighter upper limit: a cut of 0.9 leaves a tenth of it. The damage change
  // below may go up to 100.
  out.shootDurrationPercent = ReadFraction(f, "shootDurrationPercent", kMinChange, kMaxPeriodCut);
  out.baseDamagePercent = ReadFraction(f, "baseDamagePercent", kMinChange, kMaxChange);
  // The call is given no list of keys, so it has to follow the reads of all the fields the entry
  // may hold.
  f.RejectUnknown();
  return out;
}

Ability ReadAbility(const json& entry, AbilityGenType gen, const std::string& file, const std::string& path,
                    std::vector<std::string>& errors) {
  Ability ability;
  // The group comes from the enclosing list and not from a field of the entry, so an ability
  // cannot disagree with the group it stands in.
  ability.abilityGenType = gen;
  JsonFields f(entry, file, path, errors);
  if (!f.IsObject()) {
    return ability;
  }
  ability.name = ReadText(f, "name", "the name shown under the reel");
  // kNotRead is the fallback that marks a field without usable text. Parsing it as a name would
  // add a second error, about a name the file never contained.
  const std::string type = f.String("abilityType", kNotRead);
  if (type != kNotRead) {
    // The text is wrapped in a json value again so that this field and the elements of a name list
    // share one parser and one message. If the name is unknown, abilityType keeps its default,
    // Multishot; the recorded error then makes LoadFromJson skip the catalogue rules, so the entry
    // is not also reported as a second Multishot.
    if (const auto t = ParseType(f, "abilityType", json(type))) {
      ability.abilityType = *t;
    }
  }
  ability.sprite = ReadText(f, "sprite", "an icon sprite");
  ability.maxSelect = f.Int("maxSelect", 0, 0, 1000);
  ability.isUnlockByProcess = f.Bool("isUnlockByProcess", false);
  ability.conflictAbilities = ReadTypeList(f, "conflictAbilities");
  f.RejectUnknown();
  return ability;
}

AbilityGen ReadGen(const json& entry, std::size_t position, const std::string& file, std::vector<std::string>& errors) {
  AbilityGen gen;
  const std::string path = "abilityGens[" + std::to_string(position) + "]";
  JsonFields f(entry, file, path, errors);
  if (!f.IsObject()) {
    return gen;
  }
  gen.name = f.String("name", {});
  if (const auto type = catalogue::ReadIdAt<AbilityGenType>(f, "abilityGenType", kAbilityGenTypeNames,
                                                              "an ability group", "group value", position)) {
    gen.abilityGenType = *type;
  } else {
    // A group whose type could not be read takes the one for its position, limited to the last
    // group when the list is too long. Its abilities can then still be read, and their mistakes
    // show up in the same run.
    gen.abilityGenType = static_cast<AbilityGenType>(std::min<std::size_t>(position, kAbilityGenCount - 1));
  }
  // The group type must be settled before this loop, because each ability read here copies it.
  if (const json* abilities = f.Array("abilities")) {
    for (std::size_t i = 0; i < abilities->size(); ++i) {
      gen.abilities.push_back(ReadAbility((*abilities)[i], gen.abilityGenType, file,
                                          path + ".abilities[" + std::to_string(i) + "]", errors));
    }
  }
  f.RejectUnknown();
  return gen;
}

// A catalogue entry with its JSON path, kept for messages. The pointer leads into the AbilityData
// under check, so the ability lists must not change while a Located is in use.
struct Located {
  const Ability* ability = nullptr;
  std::string path;
};

// Each block reads one ability's section through its own reader f, so the errors carry that
// section's path and unknown keys are rejected section by section. The limits are set here, next
// to the field they belong to.
void ReadParameters(JsonFields& root, const std::string& file, std::vector<std::string>& errors, AbilityData& data) {
  {
    JsonFields f = root.Object("multishot");
    if (const json* levels = f.Array("shootAndDamagelevels")) {
      for (std::size_t i = 0; i < levels->size(); ++i) {
        // ReadShootAndDamage builds a reader of its own and knows nothing of f, so it needs the
        // full path. Element 0 holds the values for level 1.
        data.multishot.shootAndDamagelevels.push_back(ReadShootAndDamage(
            (*levels)[i], file, f.FieldPath("shootAndDamagelevels[" + std::to_string(i) + "]"), errors));
      }
    }
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("bouncingBullet");
    // The first number is the fallback and the other two are the limits, so a bullet with this
    // ability has at least one bounce.
    data.bouncingBullet.bouncingCount = f.Int("bouncingCount", 1, 1, 1000);
    data.bouncingBullet.baseDamagePercent = ReadFraction(f, "baseDamagePercent", kMinChange, kMaxChange);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("douBullet");
    data.douBullet.baseDamagePercentLevels = f.FloatList("baseDamagePercentLevels");
    // FloatList is given no limits, so each level is checked here, with its index in the message.
    for (std::size_t i = 0; i < data.douBullet.baseDamagePercentLevels.size(); ++i) {
      const float v = data.douBullet.baseDamagePercentLevels[i];
      if (v < kMinChange || v > kMaxChange) {
        f.Error("baseDamagePercentLevels[" + std::to_string(i) + "]",
                "must lie in [-1, 100] (a fraction: 0.2 is 20 %), found " + Num(v));
      }
    }
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("piercingshot");
    data.piercingshot.baseDamagePercentAfterPier = ReadFraction(f, "baseDamagePercentAfterPier", kMinChange, kMaxChange);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("diagonalBullet");
    data.diagonalBullet.angleOffset = f.Float("angleOffset", 0.0f, 0.0f, 180.0f);
    data.diagonalBullet.bulletCount = f.Int("bulletCount", 1, 1, 36);
    data.diagonalBullet.baseDamagePercent = ReadFraction(f, "baseDamagePercent", kMinChange, kMaxChange);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("attackBoost");
    data.attackBoost.baseDamagePercent = ReadFraction(f, "baseDamagePercent", kMinChange, kMaxChange);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("attackSpeedBoost");
    data.attackSpeedBoost.shootDurrationPercent = ReadFraction(f, "shootDurrationPercent", kMinChange, kMaxPeriodCut);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("criticalMaster");
    data.criticalMaster.critPercent = ReadFraction(f, "critPercent", kMinChange, kMaxChange);
    data.criticalMaster.damageCritPercent = ReadFraction(f, "damageCritPercent", kMinChange, kMaxChange);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("hpBoost");
    // The lower limit is 0, not kMinChange, so this boost can never reduce the maximum hit points.
    data.hpBoost.baseMaxHp = ReadFraction(f, "baseMaxHp", 0.0f, kMaxChange);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("heal");
    // A share between nothing and the whole, hence the upper limit of 1 in place of kMaxChange.
    data.heal.restoreHpPercent = ReadFraction(f, "restoreHpPercent", 0.0f, 1.0f);
    f.RejectUnknown();
  }
  {
    JsonFields f = root.Object("deathBomb");
    // This is a share of damage and not a change to it, so it starts at 0: a negative share would
    // turn the damage to nearby enemies negative.
    data.deathBomb.damageToNearEnemyPercent = ReadFraction(f, "damageToNearEnemyPercent", 0.0f, kMaxChange);
    data.deathBomb.radiusExplosion = f.Float("radiusExplosion", 0.0f, 0.0f, 1000.0f);
    f.RejectUnknown();
  }
}

// The abilities each effect list must hold: what the effect code does for them.
constexpr std::array<AbilityType, 2> kOnHit{AbilityType::BouncingBullet, AbilityType::Piercingshot};
// Adding a type to one of these three arrays also requires the matching list in the data file to
// name it, or CheckEffectList refuses the file.
constexpr std::array<AbilityType, 1> kOnDeath{AbilityType::DeathBomb};
// The three arrays share no type: two act on hit, one on death and eight when taken. A type that
// moves to another kind has to leave its old array, otherwise both lists would have to name it.
constexpr std::array<AbilityType, 8> kImmediate{AbilityType::Multishot,      AbilityType::DouBullet,
                                                AbilityType::DiagonalBullet, AbilityType::AttackBoost,
                                                AbilityType::CriticalMaster, AbilityType::AttackSpeedBoost,
                                                AbilityType::Heal,           AbilityType::HpBoost};

// N is deduced from the array, so one check serves expected sets of different lengths. The order
// in the file does not matter here; kind only completes the message.
template <std::size_t N>
void CheckEffectList(JsonFields& root, std::string_view key, const std::vector<AbilityType>& list,
                     const std::array<AbilityType, N>& expected, std::string_view kind) {
  std::vector<std::string_view> names;
  for (AbilityType t : expected) {
    names.push_back(AbilityTypeName(t));
  }
  // Equal size plus every expected type present means the same set, given that ReadTypeList lets
  // no duplicates through. For the on-hit pair, [Piercingshot, BouncingBullet] passes, while a
  // list of one or three types fails on size alone.
  const bool same = list.size() == expected.size() && std::all_of(expected.begin(), expected.end(), [&](AbilityType t) {
                      return std::find(list.begin(), list.end(), t) != list.end();
                    });
  if (!same) {
    std::vector<std::string_view> found;
    for (AbilityType t : list) {
      found.push_back(AbilityTypeName(t));
    }
    root.Error(key, "must list exactly the abilities that act " + std::string(kind) + " (" + NameList(names, 0) +
                        "), found [" + NameList(found, 0) + "]");
  }
}

// Runs only after every field has been read without error, so the types and groups compared here
// come from the file and not from defaults. The first loop indexes the abilities by type, and the
// later checks look them up there. Problems are added to the error list instead of ending the
// function, so one run shows them all.
void CheckCatalogueRules(JsonFields& root, const AbilityData& data) {
  std::vector<Located> seen;
  for (std::size_t g = 0; g < data.abilityGens.size(); ++g) {
    const auto& abilities = data.abilityGens[g].abilities;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
      const Ability& a = abilities[i];
      const std::string path = "abilityGens[" + std::to_string(g) + "].abilities[" + std::to_string(i) + "]";
      if (AbilityTypeName(a.abilityType).empty()) {
        continue;  // its type was already reported
      }
      // The first entry of a type stays the one all lookups find. A later twin is reported with
      // the first one's path and is not added to seen, so its conflicts and group are not checked.
      const auto twin = std::find_if(seen.begin(), seen.end(),
                                     [&](const Located& l) { return l.ability->abilityType == a.abilityType; });
      if (twin != seen.end()) {
        root.Error(path + ".abilityType", std::string(AbilityTypeName(a.abilityType)) + " is already " + twin->path +
                                              ": each ability appears once");
        continue;
      }
      seen.push_back({&a, path});
    }
  }
  // The result points into seen, which is complete by now; appending to seen after this could move
  // its elements and leave such pointers dangling. Null means the catalogue lacks the type.
  auto find = [&](AbilityType t) -> const Located* {
    const auto it = std::find_if(seen.begin(), seen.end(), [t](const Located& l) { return l.ability->abilityType == t; });
    return it == seen.end() ? nullptr : &*it;
  };
  for (const Located& l : seen) {
    for (std::size_t c = 0; c < l.ability->conflictAbilities.size(); ++c) {
      const AbilityType other = l.ability->conflictAbilities[c];
      const std::string where = l.path + ".conflictAbilities[" + std::to_string(c) + "]";
      // Needs its own test, because looking the type up would succeed: the ability would simply
      // find itself.
      if (other == l.ability->abilityType) {
        root.Error(where, "an ability cannot conflict with itself (maxSelect limits its level)");
      } else if (find(other) == nullptr) {
        root.Error(where, std::string(AbilityTypeName(other)) + " is not in the catalogue");
      }
    }
  }
  // Where the roll rules look for these.
  const std::pair<AbilityType, AbilityGenType> homes[] = {{AbilityType::Heal, AbilityGenType::Healths},
                                                          {AbilityType::HpBoost, AbilityGenType::Healths},
                                                          {AbilityType::BouncingBullet, AbilityGenType::Bullets},
                                                          {AbilityType::Piercingshot, AbilityGenType::Bullets}};
  for (const auto& [type, home] : homes) {
    const Located* l = find(type);
    // An ability that is absent is passed over here, since the next loop reports it once as being
    // in no group.
    if (l != nullptr && l->ability->abilityGenType != home) {
      root.Error(l->path, std::string(AbilityTypeName(type)) + " must be in group " +
                              std::string(AbilityGenTypeName(home)) + ", found in " +
                              std::string(AbilityGenTypeName(l->ability->abilityGenType)));
    }
  }
  // Every ability that acts must be offerable, and every one offered must act.
  for (const auto& [type, name] : kAbilityTypeNames) {
    // Types are reported as missing only against a full set of groups. With a whole group gone,
    // each of its abilities would be named here for a single mistake.
    if (find(type) == nullptr && data.abilityGens.size() == static_cast<std::size_t>(kAbilityGenCount)) {
      root.Error("abilityGens", std::string(name) + " is in no group");
    }
  }
  CheckEffectList(root, "effectOnHitEnemyAbilities", data.effectOnHitEnemyAbilities, kOnHit, "on every enemy hit");
  CheckEffectList(root, "effectOnEnemyDeathAbilities", data.effectOnEnemyDeathAbilities, kOnDeath,
                  "on every enemy death");
  CheckEffectList(root, "effectImmediateAbilities", data.effectImmediateAbilities, kImmediate, "once when taken");

  // The per-level lists are read at entry level-1; the rolls never pass maxSelect.
  const auto checkLevels = [&](AbilityType type, std::size_t count, const std::string& listField) {
    // An absent ability has already been reported as being in no group, so there is no level limit
    // to compare.
    const Located* l = find(type);
    if (l == nullptr) {
      return;
    }
    // A maxSelect of 0 means no limit, and no list of finite length could cover that, so it is
    // refused before the lengths are compared.
    if (l->ability->maxSelect == 0) {
      root.Error(l->path + ".maxSelect", std::string(AbilityTypeName(type)) +
                                             " has one entry per level in " + listField +
                                             ", so it needs a maxSelect above 0");
    } else if (count < static_cast<std::size_t>(l->ability->maxSelect)) {
      root.Error(listField, "holds " + std::to_string(count) + " entries but " + std::string(AbilityTypeName(type)) +
                                " can reach level " + std::to_string(l->ability->maxSelect) + " (" + l->path +
                                ".maxSelect)");
    }
  };
  // With a maxSelect of 3 and two entries, 2 < 3 is reported, because level 3 would read entry 2,
  // one past the end. A list longer than maxSelect passes.
  checkLevels(AbilityType::Multishot, data.multishot.shootAndDamagelevels.size(), "multishot.shootAndDamagelevels");
  checkLevels(AbilityType::DouBullet, data.douBullet.baseDamagePercentLevels.size(), "douBullet.baseDamagePercentLevels");
}

void ReadBorders(JsonFields& root, AbilityBorderData& out) {
  JsonFields f = root.Object("abilityBorder");
  if (const json* sprites = f.Array("borderSprites")) {
    // A wrong count is reported without stopping, so the sprites that are there still get checked
    // below.
    if (sprites->size() != static_cast<std::size_t>(kAbilityGenCount)) {
      f.Error("borderSprites", "must list " + std::to_string(kAbilityGenCount) + " sprites, one per group in order (" +
                                   NameList(kAbilityGenTypeNames, 0) + "), found " + std::to_string(sprites->size()));
    }
    // The second limit keeps an overlong list from writing past the end of borderSprites, and the
    // first keeps a short one from being read past its end.
    for (std::size_t i = 0; i < sprites->size() && i < out.borderSprites.size(); ++i) {
      const json& s = (*sprites)[i];
      // The type test guards the get call, which throws on anything but a string. A rejected
      // sprite leaves its slot as it was and does not shift the ones after it, so each sprite
      // stays with its group.
      if (!s.is_string() || s.get<std::string>().empty()) {
        f.Error("borderSprites[" + std::to_string(i) + "]", "must name a sprite, found " + engine::ShownJson(s));
        continue;
      }
      out.borderSprites[i] = s.get<std::string>();
    }
  }
  f.RejectUnknown();
}

void ReadDefaultGens(JsonFields& root, std::vector<int>& out) {
  const json* gens = root.Array("defaultGens");
  if (gens == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < gens->size(); ++i) {
    const json& g = (*gens)[i];
    const std::string where = "defaultGens[" + std::to_string(i) + "]";
    // As in ParseType, the string test comes first so that a number or null becomes a reported
    // error and not an exception.
    const std::optional<AbilityGenType> gen =
        g.is_string() ? AbilityGenTypeByName(g.get<std::string>()) : std::optional<AbilityGenType>{};
    if (!gen) {
      root.Error(where, "must name a group (" + NameList(kAbilityGenTypeNames, 0) + "), found " + engine::ShownJson(g));
      continue;
    }
    // Stored as the group's number, which is also its place in abilityGens. Unlike in
    // ReadTypeList, a group listed twice is kept twice.
    out.push_back(static_cast<int>(*gen));
  }
  // The minimum length is judged only when every name was understood. With three names and one
  // misspelt, out holds 2, and a complaint about too few groups would mislead; only the
  // misspelling is reported. An empty list has its own message.
  if (gens->empty()) {
    root.Error("defaultGens", "must list the groups the older roll rules draw from, found an empty list");
  } else if (out.size() == gens->size() && out.size() < 3) {
    // The older rules take one group away and then draw two more.
    root.Error("defaultGens", "must list at least 3 groups (one is taken away, then two are drawn), found " +
                                  std::to_string(out.size()));
  }
}

}  // namespace

// Works in stages: parse the text, read all fields while collecting errors, compare the fields
// with each other, then replace this catalogue. Each field reader appends to the same errors
// vector, so a single load lists the mistakes of all sections together.
bool AbilityCatalogue::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  std::vector<std::string> errors;
  json doc;
  std::string parseError;
  // Text that does not parse leaves no fields to look at, so this is the one failure that returns
  // at once with a single message.
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, parseError)) {
    error = parseError;
    return false;
  }
  const std::string file(fileName);
  JsonFields root(doc, file, "", errors);
  AbilityCatalogue read;
  if (root.IsObject()) {
    if (const json* gens = root.Array("abilityGens")) {
      // The count is reported, but the loop below still reads the groups present. One group too
      // many therefore does not hide mistakes inside the others.
      if (gens->size() != static_cast<std::size_t>(kAbilityGenCount)) {
        root.Error("abilityGens", "must list " + std::to_string(kAbilityGenCount) + " groups in group order (" +
                                      NameList(kAbilityGenTypeNames, 0) + "), found " + std::to_string(gens->size()));
      }
      for (std::size_t i = 0; i < gens->size(); ++i) {
        read.abilityData.abilityGens.push_back(ReadGen((*gens)[i], i, file, errors));
      }
    }
    // Only the names and repeats of this list are checked. Unlike the three below it, it has no
    // expected set in CheckCatalogueRules.
    read.abilityData.effectSpawnBullet = ReadTypeList(root, "effectSpawnBullet");
    read.abilityData.effectOnHitEnemyAbilities = ReadTypeList(root, "effectOnHitEnemyAbilities");
    read.abilityData.effectOnEnemyDeathAbilities = ReadTypeList(root, "effectOnEnemyDeathAbilities");
    read.abilityData.effectImmediateAbilities = ReadTypeList(root, "effectImmediateAbilities");
    ReadParameters(root, file, errors, read.abilityData);
    ReadBorders(root, read.abilityBorder);
    ReadDefaultGens(root, read.defaultGens);
    root.RejectUnknown();
    // After a failed read some types and groups hold defaults, and comparing those would bury the
    // real mistake under errors that follow from it. The price is that breaches of the catalogue
    // rules show up only once the fields themselves are right.
    if (errors.empty()) {
      CheckCatalogueRules(root, read.abilityData);
    }
  }
  // This has to come before the move below, as returning here is what leaves the caller's
  // catalogue untouched.
  if (!JoinLoadErrors(errors, error)) {
    return false;
  }
  *this = std::move(read);
  return true;
}

bool AbilityCatalogue::LoadFromFile(const std::string& path, std::string& error) {
  // Text from a file goes through LoadFromJson, so it meets the same rules and the same
  // all-or-nothing replacement as text passed in directly.
  return LoadTableFile(path, error, [this](std::string_view text, const std::string& fileName, std::string& e) {
    return LoadFromJson(text, fileName, e);
  });
}

// Counts what the object holds at the moment, so after a failed load it still describes the
// catalogue loaded before.
std::string AbilityCatalogue::Describe() const {
  std::size_t abilities = 0;
  for (const AbilityGen& gen : abilityData.abilityGens) {
    abilities += gen.abilities.size();
  }
  return std::string(kAbilityFileName) + ": " + std::to_string(abilities) + " abilities in " +
         std::to_string(abilityData.abilityGens.size()) + " groups";
}

}  // namespace game
