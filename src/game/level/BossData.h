// The boss table: the templates a boss turn spawns from, indexed by the boss
// number written in the level table (LD.csv field 4).
//
// Entry 0 is the empty placeholder for "no boss" and is never spawned; the
// file lists the real bosses from number 1 on, each with its "index" written
// out so a designer reading LD.csv can find the boss a number means. A
// template holds what the boss base scales and rewards with; each boss
// class's own positions, delays and animations belong to its prefab.
//
// data/bosses.json:
//   { "baseBoss": [ { "index": 1, "bossName": "Gorvak", "prefab": "GorvakBoss",
//                     "BaseDamage": 18, "Hp": 900, "speedMove": 2.5,
//                     "expSeedType": "Red", "expSeedCount": 14, "offsetDamageY": 3.2,
//                     "isHasEggReward": true, "isHasExpReward": true }, ... ] }
// The two reward flags may be left out (both default to true); keys that
// start with '_' are notes and are ignored; any other unknown key is an error
// (a misspelt key would otherwise silently keep its default).
//
// "prefabs" lists what each template's prefab is built from: its boss class
// and that class's values (BossPrefabValues.h). Every template must name a
// prefab of a fighting class, and a table with a PlinketBoss must hold the
// "PlinketMiniBoss" prefab its minions are built from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/BossPrefabValues.h"

namespace engine {
class SkeletonLibrary;
}

namespace game {

// Which boss a template is. No rule of play reads it; it tells people (and
// the prefab registry) what the entry is.
enum class BossName : int { RedSpider = 0, BlueSpider = 1, YellowSpider = 2, GraySpider = 3, Plinket = 4, Gorvak = 5 };

std::string_view BossNameText(BossName name);
std::optional<BossName> BossNameFromText(std::string_view text);

// Seed colours as the data names them; the numbers are the seed pool's
// template indices (0 Blue, 1 Orange, 2 Red).
std::optional<int> ExpSeedTypeFromText(std::string_view text);
std::string_view ExpSeedTypeText(int expSeedType);

struct BossTemplate {
  BossName bossName = BossName::RedSpider;
  std::string prefab;           // key of the prefab that builds the boss; empty for the placeholder
  int BaseDamage = 0;           // damage of one hit before the turn's damage rate
  int Hp = 0;                   // hit points before the turn's hit-point rate
  float speedMove = 0.0f;       // walking speed, world units per second
  int expSeedType = 0;          // seed colour dropped at death (0 Blue, 1 Orange, 2 Red)
  int expSeedCount = 0;         // seeds dropped at death
  float offsetDamageY = 0.0f;   // height of the damage numbers above the boss
  bool isHasEggReward = true;   // drops an egg at death
  bool isHasExpReward = true;   // drops seeds at death
};

class BossData {
 public:
  std::vector<BossTemplate> baseBoss;  // [0] is the placeholder
  // The prefabs the templates name, with their class values.
  std::vector<BossPrefabValues> prefabs;

  const BossPrefabValues* FindPrefab(std::string_view name) const {
    for (const BossPrefabValues& prefab : prefabs) {
      if (prefab.name == name) {
        return &prefab;
      }
    }
    return nullptr;
  }
  // Every prefab's skeleton and animations against the skeletons; one message per problem.
  std::vector<std::string> CheckSkeletons(const engine::SkeletonLibrary& skeletons) const;

  // Real bosses (the placeholder not counted).
  int Count() const { return baseBoss.empty() ? 0 : static_cast<int>(baseBoss.size()) - 1; }
  // Whether `index` names a boss that can be spawned (1..Count()).
  bool Has(int index) const { return index >= 1 && index <= Count(); }
  // The template, or nullptr for 0 and unknown numbers.
  const BossTemplate* Find(int index) const {
    return Has(index) ? &baseBoss[static_cast<std::size_t>(index)] : nullptr;
  }

  // Replaces the table from JSON text, or leaves it untouched and explains
  // the first problem ("bosses.json: boss 2 (baseBoss[1]), field "Hp": ...").
  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
};

}  // namespace game
