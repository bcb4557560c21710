// Ad mediation with no SDK behind it: every load fails and every show is
// refused, through the usual callbacks on the next pump, so the game runs its
// no-ad paths ("no video available") without an ad network.
#pragma once

#include "engine/platform/AdMediation.h"
#include "engine/platform/CompletionQueue.h"

namespace engine {

class NullAdMediation final : public AdMediation {
 public:
  static constexpr std::string_view kReason = "no ad mediation SDK";

  NullAdMediation() : completions_("ad mediation") {}

  bool IsAvailable() const override { return false; }
  void Pump(double realTime) override;

  void Initialize(std::string_view appKey, std::function<void(bool isInitialized)> onInitialized) override;
  bool IsInitialized() const override { return false; }
  void ValidateIntegration() override;
  void SetImpressionCallback(std::function<void(const AdImpression&)> /*onImpression*/) override {}
  void OnApplicationPause(bool /*isPaused*/) override {}

  void LoadInterstitial(AdLoadCallback onLoaded) override;
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial(std::string_view placement, AdShowCallbacks callbacks) override;

  bool IsRewardedAvailable() const override { return false; }
  void ShowRewarded(std::string_view placement, AdShowCallbacks callbacks) override;

  void LoadBanner(BannerPosition position, AdLoadCallback onLoaded) override;
  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsBannerVisible() const override { return false; }

 private:
  void Refuse(AdShowCallbacks callbacks);
  void FailLoad(AdLoadCallback onLoaded);

  CompletionQueue completions_;
};

}  // namespace engine
