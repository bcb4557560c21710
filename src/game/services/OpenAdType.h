// The app-open placements. The remote switch of a placement is the key
// "TurnOnOpenAd_" followed by the placement's name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

enum class OpenAdType : int {
  OpenApp = 0,
  BackToGame = 1,
};

inline constexpr std::array<std::string_view, 2> kOpenAdTypeNames = {"OpenApp", "BackToGame"};

// The placement's name; empty for a number outside the enumeration.
constexpr std::string_view OpenAdTypeName(OpenAdType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kOpenAdTypeNames.size() ? kOpenAdTypeNames[index] : std::string_view{};
}

}  // namespace game
