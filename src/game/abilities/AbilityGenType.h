// The five ability groups. The value also indexes the catalogue's group
// list, the group frames and the choice effects and sounds (which use 5,
// kAllAbilityGens, for "every group at once": claim all, a double gift).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class AbilityGenType : int { Bullets = 0, Boosts = 1, Healths = 2, Elementals = 3, Explosive = 4 };

inline constexpr int kAbilityGenCount = 5;
inline constexpr int kAllAbilityGens = 5;

inline constexpr std::array<std::string_view, kAbilityGenCount> kAbilityGenTypeNames{"Bullets", "Boosts", "Healths",
                                                                                      "Elementals", "Explosive"};

inline std::string_view AbilityGenTypeName(AbilityGenType gen) {
  const int i = static_cast<int>(gen);
  return i >= 0 && i < kAbilityGenCount ? kAbilityGenTypeNames[static_cast<std::size_t>(i)] : std::string_view{};
}

inline std::optional<AbilityGenType> AbilityGenTypeByName(std::string_view name) {
  for (int i = 0; i < kAbilityGenCount; ++i) {
    if (kAbilityGenTypeNames[static_cast<std::size_t>(i)] == name) {
      return static_cast<AbilityGenType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
