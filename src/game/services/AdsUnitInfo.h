// The ad networks' keys and unit ids (data/services.json, "ads").
#pragma once

#include <string>

namespace game {

struct AdsUnitInfo {
  std::string sdkKeyAndroid;
  std::string sdkKeyIos;
  std::string AndroidOpenAdUnitId;
  std::string IosOpenAdUnitId;
};

}  // namespace game
