// Which ability. The numbers are part of the analytics event names, so they
// never move; 5 and 12-17 are unused on purpose.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

enum class AbilityType : int {
  Multishot = 1,
  BouncingBullet = 2,
  DouBullet = 3,
  Piercingshot = 4,
  DiagonalBullet = 6,
  AttackBoost = 7,
  AttackSpeedBoost = 8,
  CriticalMaster = 9,
  HpBoost = 10,
  Heal = 11,
  DeathBomb = 18,
};

inline constexpr std::array<std::pair<AbilityType, std::string_view>, 11> kAbilityTypeNames{{
    {AbilityType::Multishot, "Multishot"},
    {AbilityType::BouncingBullet, "BouncingBullet"},
    {AbilityType::DouBullet, "DouBullet"},
    {AbilityType::Piercingshot, "Piercingshot"},
    {AbilityType::DiagonalBullet, "DiagonalBullet"},
    {AbilityType::AttackBoost, "AttackBoost"},
    {AbilityType::AttackSpeedBoost, "AttackSpeedBoost"},
    {AbilityType::CriticalMaster, "CriticalMaster"},
    {AbilityType::HpBoost, "HpBoost"},
    {AbilityType::Heal, "Heal"},
    {AbilityType::DeathBomb, "DeathBomb"},
}};

// The type's name ("AttackSpeedBoost"); empty for a number that names no ability.
inline std::string_view AbilityTypeName(AbilityType type) {
  for (const auto& [t, name] : kAbilityTypeNames) {
    if (t == type) {
      return name;
    }
  }
  return {};
}

inline std::optional<AbilityType> AbilityTypeByName(std::string_view name) {
  for (const auto& [t, n] : kAbilityTypeNames) {
    if (n == name) {
      return t;
    }
  }
  return std::nullopt;
}

}  // namespace game
