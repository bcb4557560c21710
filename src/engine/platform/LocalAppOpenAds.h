// The local stand-in for the app-open ad network: one ad held at a time,
// loaded after the network's load time when it fills (LocalAdFill::Grant)
// and refused when it does not, shown full screen on the local ad network's
// screen (so the window draws it as the same card), and reporting its paid
// value in millionths of a dollar. After a showing the ad is gone; the game
// loads the next one. Every callback runs inside a pump.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/AppOpenAds.h"
#include "engine/platform/CompletionQueue.h"
#include "engine/platform/LocalAdNetwork.h"

namespace engine {

class LocalAppOpenAds final : public AppOpenAds {
 public:
  // `screen` shows the ads and keeps the time; it must outlive this.
  explicit LocalAppOpenAds(LocalAdNetwork& screen);

  bool IsAvailable() const override { return true; }
  void Pump(double realTime) override;

  void Initialize(std::function<void(const std::vector<AdapterStatus>& adapters)> onInitialized) override;
  void Load(std::string_view adUnitId, ScreenOrientation orientation, AdLoadCallback onLoaded) override;
  bool IsAdLoaded() const override { return isLoaded_; }
  bool CanShow() const override { return isLoaded_ && !screen_.CurrentCard(); }
  void Show(AppOpenShowCallbacks callbacks) override;
  void SetPaidCallback(std::function<void(const AdValue& value)> onPaid) override { onPaid_ = std::move(onPaid); }

 private:
  struct PendingLoad {
    double readyAt;
    AdLoadCallback onLoaded;
  };

  LocalAdNetwork& screen_;
  CompletionQueue completions_;
  std::function<void(const AdValue& value)> onPaid_;
  std::optional<PendingLoad> load_;
  bool isLoaded_ = false;
};

}  // namespace engine
