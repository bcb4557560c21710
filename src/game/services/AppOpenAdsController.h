// Keeps one app-open ad of the second ad network loaded, shows it when the
// advert manager decides an app-open placement may be shown (launch, coming
// back from the background), reloads after each showing, and reports what
// each one earned (attribution and the ad_impression event).
#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "game/services/ServiceCallbackGuard.h"

namespace engine {
class AppOpenAds;
}

namespace game {

class AppOpenAdsController : public Singleton<AppOpenAdsController> {
 public:
  bool IsAppOpenAdAvailable() const;
  void LoadAppOpenAd();
  void ShowAdIfAvailable();

  // Before the first frame: the unit the ads are loaded for.
  std::string adUnitId;
  bool isLoadAds = false;

 protected:
  void OnStart() override;

 private:
  engine::AppOpenAds* Network() const;
  // Declared last, so it goes first: no callback outlives the members it reaches.
  ServiceCallbackGuard guard_;
};

}  // namespace game
