// How a gun or a train model is obtained, and so what its price means:
//   Free           always owned; the price is not read
//   ProcessReward  claimed from the reward progress bar; the price is not read
//   AdsReward      the number of rewarded videos to watch (the count is saved)
//   Coin / Egg     bought in the gun shop for that many coins / eggs
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

enum class UnlockType : int { Free = 0, ProcessReward = 1, AdsReward = 2, Coin = 3, Egg = 4 };

inline constexpr int kUnlockTypeCount = 5;

inline constexpr std::array<std::string_view, kUnlockTypeCount> kUnlockTypeNames = {"Free", "ProcessReward",
                                                                                    "AdsReward", "Coin", "Egg"};

// Whether the entry's price is read (and so must be above 0).
constexpr bool IsPaidUnlock(UnlockType type) {
  return type == UnlockType::AdsReward || type == UnlockType::Coin || type == UnlockType::Egg;
}

constexpr std::string_view UnlockTypeName(UnlockType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kUnlockTypeNames.size() ? kUnlockTypeNames[i] : std::string_view{};
}

constexpr std::optional<UnlockType> UnlockTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kUnlockTypeNames.size(); ++i) {
    if (kUnlockTypeNames[i] == name) {
      return static_cast<UnlockType>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
