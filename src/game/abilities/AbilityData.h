// The ability catalogue (data/abilities.json): the five groups with their
// abilities, which abilities act how, one parameter record per ability
// kind, and the group frames. Loading is strict and all or nothing: every
// field present and in range, unknown keys refused, the groups in group
// order, each effect list holding exactly the abilities with that kind of
// effect, and the per-level lists long enough for their maxSelect.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/abilities/Ability.h"
#include "game/abilities/BouncingBullet.h"
#include "game/abilities/Piercingshot.h"

namespace game {

// Percent values are fractions: 0.2 is 20 %.
struct ShootAndDamage {
  float shootDurrationPercent = 0.0f;  // fire-period reduction
  float baseDamagePercent = 0.0f;      // damage increase
};

struct Multishot {
  std::vector<ShootAndDamage> shootAndDamagelevels;  // entry L-1 for ability level L
};

struct DouBullet {
  std::vector<float> baseDamagePercentLevels;  // entry L-1 for ability level L
};

struct DiagonalBullet {
  float angleOffset = 0.0f;  // degrees between neighbouring directions
  int bulletCount = 0;       // number of directions
  float baseDamagePercent = 0.0f;
};

struct AttackBoost {
  float baseDamagePercent = 0.0f;
};

struct AttackSpeedBoost {
  float shootDurrationPercent = 0.0f;
};

struct CriticalMaster {
  float critPercent = 0.0f;        // relative rise of the critical chance
  float damageCritPercent = 0.0f;  // relative rise of the critical damage factor
};

struct Heal {
  float restoreHpPercent = 0.0f;  // fraction of the current maximum restored
};

struct HpBoost {
  float baseMaxHp = 0.0f;  // fraction by which the maximum grows
};

// Kept with the data: the explosion takes its damage and radius from its effect object.
struct DeathBomb {
  float damageToNearEnemyPercent = 0.0f;
  float radiusExplosion = 0.0f;
};

struct AbilityData {
  std::vector<AbilityGen> abilityGens;  // entry i is the group whose value is i
  std::vector<AbilityType> effectSpawnBullet;  // kept with the data; nothing reads it
  std::vector<AbilityType> effectOnHitEnemyAbilities;
  std::vector<AbilityType> effectOnEnemyDeathAbilities;
  std::vector<AbilityType> effectImmediateAbilities;
  Multishot multishot;
  BouncingBullet bouncingBullet;
  DouBullet douBullet;
  Piercingshot piercingshot;
  DiagonalBullet diagonalBullet;
  AttackBoost attackBoost;
  AttackSpeedBoost attackSpeedBoost;
  CriticalMaster criticalMaster;
  HpBoost hpBoost;
  Heal heal;
  DeathBomb deathBomb;
};

// The frame drawn around an ability's icon and name, one sprite per group.
struct AbilityBorderData {
  std::array<std::string, kAbilityGenCount> borderSprites;

  const std::string& For(AbilityGenType gen) const { return borderSprites[static_cast<std::size_t>(gen)]; }
};

// What data/abilities.json holds.
struct AbilityCatalogue {
  AbilityData abilityData;
  AbilityBorderData abilityBorder;
  // The older roll rules' group pool (group values; a group may repeat).
  std::vector<int> defaultGens;

  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
  // "abilities.json: 11 abilities in 5 groups" for check-data.
  std::string Describe() const;
};

inline constexpr std::string_view kAbilityFileName = "abilities.json";

}  // namespace game
