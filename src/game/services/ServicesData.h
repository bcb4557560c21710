// The settings of the outside services, from data/services.json: the ad
// networks' keys and unit ids, how the local ad network stand-in behaves
// (load time, how long each kind of ad stays on screen, revenue), the
// analytics names' level format and platform names, and the reminder
// calendar.
//
//   { "_about": "...",
//     "ads": { "sdkKeyAndroid": "...", "sdkKeyIos": "...", "AndroidOpenAdUnitId": "...", "IosOpenAdUnitId": "..." },
//     "localAdNetwork": { "loadSeconds": 1, "interstitialSeconds": 5, "rewardedSeconds": 6,
//                         "appOpenSeconds": 4, "revenuePerImpression": 0.004, "networkName": "LocalAdNetwork" },
//     "analytics": { "levelSuffixFormat": "000", "mediationPlatformName": "...", "appOpenPlatformName": "..." },
//     "notifications": { "inDayTimers": [ { "dayName": "Day 1", "dayIndex": 1, "isFromCurrentTime": true,
//                        "indayTimer": [ { "timer": 6, "title": "...", "content": "..." } ] } ] } }
//
// Rules: times are seconds from 0.1 to 600, revenue from 0 to 1 dollar; the
// level format is one or more "0" (the least number of digits; a level is
// never cut); days from 1 to 366, hours from 0 to 8784, titles not empty.
// All or nothing, one message per problem.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/LocalAdNetwork.h"
#include "game/services/AdsUnitInfo.h"
#include "game/services/NoticeCalendar.h"

namespace game {

inline constexpr std::string_view kServicesFileName = "services.json";

struct AnalyticsSettings {
  std::string levelSuffixFormat = "000";
  std::string mediationPlatformName = "LocalMediation";
  std::string appOpenPlatformName = "LocalAppOpen";
};

struct ServicesData {
  AdsUnitInfo adsUnitInfo;
  engine::LocalAdNetworkSettings localAdNetwork;
  AnalyticsSettings analytics;
  NoticeCalendar noticeCalendar;

  bool LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);
};

}  // namespace game
