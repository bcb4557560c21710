// The interstitial placements. The names matter: the remote switch of a
// placement is the key "TurnOnInter_" followed by the placement's name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

enum class InterAdType : int {
  NextStation = 0,
  ContinueGame = 1,
  ExitGame = 2,
  NoThankWinLose = 3,
  NextStationChooseBothAbility = 4,
  AfterChooseAbility = 5,
};

inline constexpr std::array<std::string_view, 6> kInterAdTypeNames = {
    "NextStation", "ContinueGame", "ExitGame", "NoThankWinLose", "NextStationChooseBothAbility", "AfterChooseAbility",
};

// The placement's name; empty for a number outside the enumeration.
constexpr std::string_view InterAdTypeName(InterAdType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kInterAdTypeNames.size() ? kInterAdTypeNames[index] : std::string_view{};
}

}  // namespace game
