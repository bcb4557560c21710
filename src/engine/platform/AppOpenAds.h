// The second ad network, which serves the full-screen app-open ad.
//
// One ad is held at a time: Load asks for one (the answer comes on a later
// pump), IsAdLoaded says one is held, CanShow that the network would show it
// now, and Show presents it; the show callbacks report presented, impression,
// failure to present and closed, and the paid callback reports its value in
// millionths of the currency. After a showing or a failure the ad is gone and
// the game loads the next one. Everything is delivered on pumps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdMediation.h"
#include "engine/platform/PlatformService.h"
#include "engine/ui/ScreenOrientation.h"

namespace engine {

// The state of one network adapter after initialisation.
struct AdapterStatus {
  std::string name;
  bool isReady = false;
  std::string description;
};

// What one shown ad earned, as the network reports it.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";

  double Amount() const { return static_cast<double>(valueMicros) / 1'000'000.0; }
};

struct AppOpenShowCallbacks {
  std::function<void()> onPresented;
  std::function<void()> onImpression;
  std::function<void(std::string_view reason)> onPresentFailed;
  std::function<void()> onClosed;
};

class AppOpenAds : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "app-open ads"; }

  virtual void Initialize(std::function<void(const std::vector<AdapterStatus>& adapters)> onInitialized) = 0;
  virtual void Load(std::string_view adUnitId, ScreenOrientation orientation, AdLoadCallback onLoaded) = 0;
  virtual bool IsAdLoaded() const = 0;
  virtual bool CanShow() const = 0;
  virtual void Show(AppOpenShowCallbacks callbacks) = 0;
  virtual void SetPaidCallback(std::function<void(const AdValue& value)> onPaid) = 0;
};

}  // namespace engine
