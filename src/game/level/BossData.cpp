// Loading the boss table from JSON: every template is read into a fresh
// table first and checked field by field, so a bad entry leaves the old
// table in place and the message points at the entry and the key to fix.
#include "game/level/BossData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/core/DataFile.h"
#include "game/level/LevelTables.h"
#include "game/util/CatalogueLoad.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

using nlohmann::json;

// The position of a name is its BossName value: BossNameText indexes this list with the enum and
// BossNameFromText casts the position back. A new boss must take the same place here as in the
// enum, and ReadTemplate's message spells the names out separately.
constexpr std::array<std::string_view, 6> kBossNames = {"RedSpider", "BlueSpider", "YellowSpider",
                                                         "GraySpider", "Plinket",    "Gorvak"};
// The position is the seed number itself, so "Orange" reads as 1 and 1 is shown as "Orange".
// Reordering the list would change what existing data means.
constexpr std::array<std::string_view, 3> kSeedTypes = {"Blue", "Orange", "Red"};

std::string Shown(const json& value) { return engine::ShownJson(value); }

// Reads the keys of one template, naming the entry and the key in every message.
class EntryReader {
 public:
  // The entry and the error text are held by reference, so both must outlive the reader; the
  // location prefix is its own copy.
  EntryReader(const json& entry, std::string where, std::string& error)
      : entry_(entry), where_(std::move(where)), error_(error) {}

  // Returns false every time, so a check can report and give up in one return statement. Each call
  // overwrites the error text, which is why callers stop at the first failure.
  bool Fail(std::string_view key, const std::string& problem) {
    error_ = where_ + ", field \"" + std::string(key) + "\": " + problem;
    return false;
  }

  // Null means the key is absent. A key written with the JSON value null still gives a pointer, so
  // it is reported as having the wrong type rather than as missing.
  const json* Get(std::string_view key) {
    const auto it = entry_.find(std::string(key));
    return it == entry_.end() ? nullptr : &*it;
  }

  bool Int(std::string_view key, int minimum, int& out) {
    const json* value = Get(key);
    if (value == nullptr) {
      return Fail(key, "missing (a whole number of at least " + std::to_string(minimum) + " is needed)");
    }
    // The type is tested first because get throws on a text or a list. The range is tested as long
    // long before narrowing: 3000000000 fits there but exceeds the int maximum of 2147483647, so
    // it is refused instead of wrapping. A number written as 5.0 is not an integer to the parser
    // and is refused too.
    if (!value->is_number_integer() || value->get<long long>() < minimum ||
        value->get<long long>() > std::numeric_limits<int>::max()) {
      return Fail(key, "must be a whole number of at least " + std::to_string(minimum) + ", got " + Shown(*value));
    }
    out = value->get<int>();
    return true;
  }

  // Whole numbers are accepted as well, so 3 and 3.0 both pass. Without mustBePositive, zero and
  // negative values are allowed, as for offsetDamageY.
  bool Float(std::string_view key, bool mustBePositive, float& out) {
    const json* value = Get(key);
    const char* rule = mustBePositive ? "a number above 0" : "a number";
    if (value == nullptr) {
      return Fail(key, std::string("missing (") + rule + " is needed)");
    }
    if (!value->is_number() || !std::isfinite(value->get<double>()) ||
        (mustBePositive && value->get<double>() <= 0.0)) {
      return Fail(key, std::string("must be ") + rule + ", got " + Shown(*value));
    }
    out = value->get<float>();
    return true;
  }

  bool Text(std::string_view key, std::string& out) {
    const json* value = Get(key);
    if (value == nullptr) {
      return Fail(key, "missing (a text is needed)");
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
      return Fail(key, "must be a non-empty text, got " + Shown(*value));
    }
    out = value->get<std::string>();
    return true;
  }

  // The only reader for which a missing key is a success: the caller's value stays as it was,
  // which for the reward flags is the true set in BossTemplate. A key that is present must still
  // be a boolean.
  bool Flag(std::string_view key, bool& out) {
    const json* value = Get(key);
    if (value == nullptr) {
      return true;  // keeps the default
    }
    if (!value->is_boolean()) {
      return Fail(key, "must be true or false, got " + Shown(*value));
    }
    out = value->get<bool>();
    return true;
  }

  // Matters most for the optional flags, whose misspelling Flag would take for a missing key. The
  // empty test comes before front(), which is undefined on an empty text; an empty key then counts
  // as unknown.
  bool OnlyKnownKeys(std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : entry_.items()) {
      if (!key.empty() && key.front() == '_') {
        continue;
      }
      bool isKnown = false;
      for (const std::string_view k : known) {
        isKnown = isKnown || k == key;
      }
      if (!isKnown) {
        return Fail(key, "unknown key (notes go in keys starting with '_')");
      }
    }
    return true;
  }

 private:
  const json& entry_;
  std::string where_;
  std::string& error_;
};

// Fills the boss as it goes, so after a failure it may be half written and the caller must drop
// it.
bool ReadTemplate(const json& entry, std::size_t position, std::string_view fileName, BossTemplate& boss,
                  std::string& error) {
  const int number = static_cast<int>(position) + 1;
  const std::string where =
      std::string(fileName) + ": boss " + std::to_string(number) + " (baseBoss[" + std::to_string(position) + "])";
  if (!entry.is_object()) {
    error = where + ": must be an object with the boss's fields, got " + Shown(entry);
    return false;
  }
  EntryReader r(entry, where, error);
  // Done before any field is read, so "hp" written for "Hp" is reported as an unknown key instead
  // of a missing "Hp".
  if (!r.OnlyKnownKeys({"index", "bossName", "prefab", "BaseDamage", "Hp", "speedMove", "expSeedType",
                        "expSeedCount", "offsetDamageY", "isHasEggReward", "isHasExpReward"})) {
    return false;
  }
  int index = 0;
  if (!r.Int("index", 1, index)) {
    return false;
  }
  // BossData::Find uses the boss number as a position in the table, so the written index has to
  // agree with the order. The third entry (position 2) must say 3.
  if (index != number) {
    return r.Fail("index", "is " + std::to_string(index) + " but this is boss " + std::to_string(number) +
                               " (bosses are numbered from 1 in the order they are listed)");
  }
  std::string name;
  if (!r.Text("bossName", name)) {
    return false;
  }
  const auto bossName = BossNameFromText(name);
  if (!bossName) {
    return r.Fail("bossName",
                  "'" + name + "' is not a boss (RedSpider, BlueSpider, YellowSpider, GraySpider, Plinket, Gorvak)");
  }
  boss.bossName = *bossName;
  std::string seed;
  // The chain stops at the first bad field, keeping its message. The prefab is only checked for
  // being non-empty here; ReadPrefabs checks that it exists.
  if (!r.Text("prefab", boss.prefab) || !r.Int("BaseDamage", 1, boss.BaseDamage) || !r.Int("Hp", 1, boss.Hp) ||
      !r.Float("speedMove", true, boss.speedMove) || !r.Text("expSeedType", seed)) {
    return false;
  }
  const auto seedType = ExpSeedTypeFromText(seed);
  if (!seedType) {
    return r.Fail("expSeedType", "'" + seed + "' is not a seed colour (Blue, Orange, Red)");
  }
  boss.expSeedType = *seedType;
  return r.Int("expSeedCount", 0, boss.expSeedCount) && r.Float("offsetDamageY", false, boss.offsetDamageY) &&
         r.Flag("isHasEggReward", boss.isHasEggReward) && r.Flag("isHasExpReward", boss.isHasExpReward);
}

// Unlike ReadTemplate, this collects its problems and goes on, so one run can show several. It
// needs the finished template table, because it also checks each template's prefab name.
bool ReadPrefabs(const json& doc, const std::string& file, const std::vector<BossTemplate>& table,
                 std::vector<BossPrefabValues>& out, std::string& error) {
  const auto list = doc.find("prefabs");
  if (list == doc.end() || !list->is_array() || list->empty()) {
    error = file + ": \"prefabs\" must be a non-empty list of boss prefabs (each boss class's values)";
    return false;
  }
  std::vector<std::string> errors;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    std::string path = "prefabs[" + std::to_string(i) + "]";
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
      path += " (" + entry["name"].get<std::string>() + ")";
    }
    JsonFields fields(entry, file, path, errors);
    if (!fields.IsObject()) {
      errors.push_back(file + ": " + path + ": must be an object with the prefab's fields");
      continue;
    }
    BossPrefabValues prefab = ReadBossPrefab(fields);
    for (const BossPrefabValues& earlier : out) {
      if (earlier.name == prefab.name) {
        // Names must be unique because both lookups, the local find and FindPrefab, return the
        // first match and would never reach a later one.
        errors.push_back(file + ": " + path + ".name: \"" + prefab.name + "\" is listed twice");
      }
    }
    out.push_back(std::move(prefab));
  }
  auto find = [&out](std::string_view name) -> const BossPrefabValues* {
    for (const BossPrefabValues& p : out) {
      if (p.name == name) {
        return &p;
      }
    }
    return nullptr;
  };
  bool hasPlinket = false;
  // Starts at 1 to skip the placeholder, whose prefab is empty. The table is one ahead of the
  // file's list, so i = 2 is reported as boss 2 (baseBoss[1]).
  for (std::size_t i = 1; i < table.size(); ++i) {
    const BossPrefabValues* prefab = find(table[i].prefab);
    const std::string where = file + ": boss " + std::to_string(i) + " (baseBoss[" + std::to_string(i - 1) +
                              "]), field \"prefab\": ";
    if (prefab == nullptr) {
      errors.push_back(where + "no prefab \"" + table[i].prefab + "\" in \"prefabs\"");
    } else if (prefab->bossClass == BossClass::PlinketMini) {
      errors.push_back(where + "\"" + table[i].prefab + "\" is a minion, not a boss a turn can bring");
    } else {
      hasPlinket = hasPlinket || prefab->bossClass == BossClass::Plinket;
    }
  }
  // Required only when a template uses a prefab of the Plinket class; such a prefab listed but
  // used by no template does not ask for the minion.
  const BossPrefabValues* mini = find(kPlinketMiniBossPrefab);
  if (hasPlinket && (mini == nullptr || mini->bossClass != BossClass::PlinketMini)) {
    errors.push_back(file + ": prefabs: a PlinketBoss needs the prefab \"" + std::string(kPlinketMiniBossPrefab) +
                     "\" of class PlinketMiniBoss for its minions");
  }
  return JoinLoadErrors(errors, error);
}

}  // namespace

// An enum value outside the list gives an empty text; a negative one becomes a huge size_t and
// fails the same test.
std::string_view BossNameText(BossName name) {
  const auto i = static_cast<std::size_t>(name);
  return i < kBossNames.size() ? kBossNames[i] : std::string_view{};
}

// The match is exact, including case: "gorvak" gives nullopt.
std::optional<BossName> BossNameFromText(std::string_view text) {
  for (std::size_t i = 0; i < kBossNames.size(); ++i) {
    if (kBossNames[i] == text) {
      return static_cast<BossName>(i);
    }
  }
  return std::nullopt;
}

std::optional<int> ExpSeedTypeFromText(std::string_view text) {
  for (std::size_t i = 0; i < kSeedTypes.size(); ++i) {
    if (kSeedTypes[i] == text) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

// The range is checked while the number is still signed, so -1 gives an empty text instead of a
// wild index.
std::string_view ExpSeedTypeText(int expSeedType) {
  return expSeedType >= 0 && expSeedType < static_cast<int>(kSeedTypes.size())
             ? kSeedTypes[static_cast<std::size_t>(expSeedType)]
             : std::string_view{};
}

bool BossData::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  json doc;
  if (!engine::ParseJsonDocument(jsonText, fileName, doc, error)) {
    return false;
  }
  const std::string file(fileName);
  if (!doc.is_object()) {
    error = file + ": must be an object with a \"baseBoss\" list, got " + std::string(doc.type_name());
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "baseBoss" && key != "prefabs" && (key.empty() || key.front() != '_')) {
      error = file + ": unknown key \"" + key +
              "\" (the tables are \"baseBoss\" and \"prefabs\"; notes go in keys starting with '_')";
      return false;
    }
  }
  const auto list = doc.find("baseBoss");
  if (list == doc.end() || !list->is_array() || list->empty()) {
    error = file + ": \"baseBoss\" must be a non-empty list of boss templates";
    return false;
  }
  // With this default entry in front, the file's first boss lands at position 1 and numbers index
  // the table directly. Count() subtracts it again.
  std::vector<BossTemplate> table(1);  // the placeholder, "no boss"
  table.reserve(list->size() + 1);
  for (std::size_t i = 0; i < list->size(); ++i) {
    BossTemplate boss;
    if (!ReadTemplate((*list)[i], i, fileName, boss, error)) {
      return false;
    }
    table.push_back(std::move(boss));
  }
  std::vector<BossPrefabValues> readPrefabs;
  if (!ReadPrefabs(doc, file, table, readPrefabs, error)) {
    return false;
  }
  // Reached only after every check has passed, and both lists change together because templates
  // refer to prefabs by name. Pointers obtained earlier from Find or FindPrefab are invalid from
  // here on.
  baseBoss = std::move(table);
  prefabs = std::move(readPrefabs);
  return true;
}

// Works on the prefabs already loaded, so it belongs after a successful load; with none loaded the
// result is empty. Each prefab is checked under its own prefix, such as "prefabs[0]
// (GorvakBoss).".
std::vector<std::string> BossData::CheckSkeletons(const engine::SkeletonLibrary& skeletons) const {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < prefabs.size(); ++i) {
    CheckBossPrefabSkeletons(prefabs[i], skeletons,
                             std::string(kBossFileName) + ": prefabs[" + std::to_string(i) + "] (" + prefabs[i].name + ").",
                             problems);
  }
  return problems;
}

bool BossData::LoadFromFile(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::ReadDataFile(path, text, error)) {
    return false;
  }
  // Only the last part of the path goes into messages: "data/bosses.json" is shown as
  // "bosses.json".
  return LoadFromJson(text, std::filesystem::path(path).filename().string(), error);
}

}  // namespace game
