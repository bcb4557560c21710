// The keys of the remote configuration. A key's number is also its entry's
// position in RemoteConfig::infos, and its name is used verbatim as the
// remote service's parameter name and as the saved-store key ("Forceground"
// included), so neither order nor spelling may change.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

enum class RemoteConfigKeys : int {
  LevelStartShowInter = 0,
  TimeBetween2Inter = 1,
  TimeBetweenInterAndVideoReward = 2,
  TimeBetweenInterAndOpenAds = 3,
  TimeBetween2OpenAds = 4,
  TurnOnInter_NextStation = 5,
  TurnOnInter_ContinueGame = 6,
  TurnOnInter_ExitGame = 7,
  TurnOnInter_NoThankWinLose = 8,
  TurnOnOpenAd_OpenApp = 9,
  TurnOnOpenAd_BackToGame = 10,
  TimeOpenAdsFromBackgroundToForceground = 11,
  TurnOnInter_NextStationChooseBothAbility = 12,
  LevelStartShowInterAfterChooseAbility = 13,
  LevelFinishShowInterAfterChooseAbility = 14,
  TurnOnInter_AfterChooseAbility = 15,
  TimeBetween2InterChooseAbility = 16,
  MinMultiLevelToShowInter = 17,
  LevelStartHasBouncingPiercingshot = 18,
  ChangeGunCooldown = 19,
  DamageAndHpTrain = 20,
  DamageAndHpEnemy = 21,
  LogicRollAbility017 = 22,
  JoystickType = 23,
};

inline constexpr std::size_t kRemoteConfigKeyCount = 24;

// The names, indexed by the key's number.
inline constexpr std::array<std::string_view, kRemoteConfigKeyCount> kRemoteConfigKeyNames = {
    "LevelStartShowInter",
    "TimeBetween2Inter",
    "TimeBetweenInterAndVideoReward",
    "TimeBetweenInterAndOpenAds",
    "TimeBetween2OpenAds",
    "TurnOnInter_NextStation",
    "TurnOnInter_ContinueGame",
    "TurnOnInter_ExitGame",
    "TurnOnInter_NoThankWinLose",
    "TurnOnOpenAd_OpenApp",
    "TurnOnOpenAd_BackToGame",
    "TimeOpenAdsFromBackgroundToForceground",
    "TurnOnInter_NextStationChooseBothAbility",
    "LevelStartShowInterAfterChooseAbility",
    "LevelFinishShowInterAfterChooseAbility",
    "TurnOnInter_AfterChooseAbility",
    "TimeBetween2InterChooseAbility",
    "MinMultiLevelToShowInter",
    "LevelStartHasBouncingPiercingshot",
    "ChangeGunCooldown",
    "DamageAndHpTrain",
    "DamageAndHpEnemy",
    "LogicRollAbility017",
    "JoystickType",
};

// The key's name; empty for a number outside the table.
constexpr std::string_view RemoteConfigKeyName(RemoteConfigKeys key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kRemoteConfigKeyCount ? kRemoteConfigKeyNames[index] : std::string_view{};
}

// The key of an exact name, or nullopt.
constexpr std::optional<RemoteConfigKeys> RemoteConfigKeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kRemoteConfigKeyCount; ++i) {
    if (kRemoteConfigKeyNames[i] == name) {
      return static_cast<RemoteConfigKeys>(i);
    }
  }
  return std::nullopt;
}

}  // namespace game
