// What the level's end shows and pays, from data/level_end.json: the win
// popup's multiplier zones and timings, the revival countdown, the reward
// bar's popup timings and the reward bar's steps.
//
//   { "_about": "...",
//     "winPopup":    { "coinRates": [2, 3, 5, 3, 2], "delayNothankButton": 2.5, "triangleMoveDur": 0.9 },
//     "revival":     { "delayLoseTime": 5 },
//     "rewardPopup": { "speedBase": 0.6, "delayShowContinueButton": 1, "delayShowContinueClaimButton": 1,
//                      "delayShowLightingFx": 1 },
//     "rewards": [ { "levelClaim": 2, "numberOfLevelsToReceive": 2, "rewardType": "Gun",
//                    "gunType": "Cannon", "isFree": true }, ... ] }
//
// Rules: at least one multiplier zone, each at least 1 (a zone below 1 would
// take coins away for a watched video); the countdown at least one second;
// at least one reward step, claim levels strictly increasing, every span at
// least one level (the bar divides by it), a gun step names a gun and no
// train, a train step a train and no gun. CheckRewards then holds the steps
// against the catalogues: every granted gun and train exists. Loading is all
// or nothing, one message per problem naming the file, entry and field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/rewards/RewardProcessData.h"

namespace game {

class GunData;
class TrainData;

inline constexpr std::string_view kLevelEndFileName = "level_end.json";

struct WinPopupValues {
  std::vector<int> coinRates{2, 3, 5, 3, 2};
  float delayNothankButton = 2.5f;
  float triangleMoveDur = 0.9f;
};

struct RevivalValues {
  int delayLoseTime = 5;
};

struct RewardPopupValues {
  float speedBase = 0.6f;
  float delayShowContinueButton = 1.0f;
  float delayShowContinueClaimButton = 1.0f;
  float delayShowLightingFx = 1.0f;
};

struct LevelEndData {
  WinPopupValues winPopup;
  RevivalValues revival;
  RewardPopupValues rewardPopup;
  RewardProcessData rewardData;

  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
  // Every granted gun and train is in its catalogue; one message per step that is not.
  std::vector<std::string> CheckRewards(const GunData& guns, const TrainData& trains) const;
};

}  // namespace game
