// The index of an ability's effect object in the ability effect pool. An
// on-death ability finds its effect by name, so each such ability's type
// name is also a name here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class AbilityFxType : int { DeathBomb = 0 };

inline constexpr int kAbilityFxTypeCount = 1;
inline constexpr std::array<std::string_view, kAbilityFxTypeCount> kAbilityFxTypeNames{"DeathBomb"};

inline std::optional<AbilityFxType> AbilityFxTypeByName(std::string_view name) {
  for (int i = 0; i < kAbilityFxTypeCount; ++i) {
    if (kAbilityFxTypeNames[static_cast<std::size_t>(i)] == name) {
      return static_cast<AbilityFxType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
