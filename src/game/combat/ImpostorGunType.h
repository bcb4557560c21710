// The crew fighters' weapons. The value is also the template index of the
// fighter's bullet in the crew bullet pool and of its effects in the crew
// effect pools; the driver's thrown grenades use BazookaGrenade's index.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

enum class ImpostorGunType : int { AK1 = 0, Bazooka = 1, BazookaGrenade = 2 };

inline constexpr int kImpostorGunTypeCount = 3;

inline constexpr std::array<std::string_view, kImpostorGunTypeCount> kImpostorGunTypeNames = {"AK1", "Bazooka",
                                                                                              "BazookaGrenade"};

constexpr std::string_view ImpostorGunTypeName(ImpostorGunType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kImpostorGunTypeNames.size() ? kImpostorGunTypeNames[i] : std::string_view{};
}

constexpr std::optional<ImpostorGunType> ImpostorGunTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kImpostorGunTypeNames.size(); ++i) {
    if (kImpostorGunTypeNames[i] == name) {
      return static_cast<ImpostorGunType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
