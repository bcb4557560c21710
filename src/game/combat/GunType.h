// The gun id. It is also an index: the gun's entry in GunData::guns, the
// template of its bullet in the train's bullet pool and the effect of its
// muzzle flash and impact in the train's effect pools. 0 means "no gun".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

enum class GunType : int {
  None = 0,
  AF1 = 1,
  AF2 = 2,
  AF3 = 3,
  Cannon = 4,
  LargeCannon = 5,
  CannonLaucher = 6,
  Gatlingun = 7,
  Sheila = 8,
  Shasa = 9,
  Barret = 10,
  Operator = 11,
  Forsaken = 12,
};

inline constexpr int kGunTypeCount = 13;

// The names as the data files write them, in value order.
inline constexpr std::array<std::string_view, kGunTypeCount> kGunTypeNames = {
    "None",      "AF1",    "AF2",   "AF3",    "Cannon",   "LargeCannon", "CannonLaucher",
    "Gatlingun", "Sheila", "Shasa", "Barret", "Operator", "Forsaken"};

// Empty for a value outside the enumeration.
constexpr std::string_view GunTypeName(GunType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kGunTypeNames.size() ? kGunTypeNames[i] : std::string_view{};
}

constexpr std::optional<GunType> GunTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kGunTypeNames.size(); ++i) {
    if (kGunTypeNames[i] == name) {
      return static_cast<GunType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
