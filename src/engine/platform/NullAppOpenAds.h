// App-open ads with no network behind it: initialisation lists no adapters,
// loads fail and nothing is ever shown; answers come on the next pump.
#pragma once

#include "engine/platform/AppOpenAds.h"
#include "engine/platform/CompletionQueue.h"

namespace engine {

class NullAppOpenAds final : public AppOpenAds {
 public:
  static constexpr std::string_view kReason = "no app-open ad network";

  NullAppOpenAds() : completions_("app-open ads") {}

  bool IsAvailable() const override { return false; }
  void Pump(double realTime) override;

  void Initialize(std::function<void(const std::vector<AdapterStatus>& adapters)> onInitialized) override;
  void Load(std::string_view adUnitId, ScreenOrientation orientation, AdLoadCallback onLoaded) override;
  bool IsAdLoaded() const override { return false; }
  bool CanShow() const override { return false; }
  void Show(AppOpenShowCallbacks callbacks) override;
  void SetPaidCallback(std::function<void(const AdValue& value)> /*onPaid*/) override {}

 private:
  CompletionQueue completions_;
};

}  // namespace engine
