/*
 * Connects the scene's app-open ad network to the game's revenue reporting and ad spacing.
 * Starting up registers the paid-event handler before initializing the network; loading and
 * showing happen only when asked. A presentation that closes or fails requests the next ad, while
 * a failed load is just logged. With no platform services in the scene, these calls do nothing.
 */
#include "game/services/AppOpenAdsController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

engine::AppOpenAds* AppOpenAdsController::Network() const {
  auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  return services != nullptr ? &services->GetAppOpenAds() : nullptr;
}

void AppOpenAdsController::OnStart() {
  engine::AppOpenAds* network = Network();
  if (network == nullptr) {
    return;
  }
  // Attribution and analytics each get the paid event independently, so one being absent doesn't
  // hold back the other.
  network->SetPaidCallback(guard_.Wrap([this](const engine::AdValue& value) {
    engine::Log::Info("app-open ads: Received paid event. (currency: {}, value: {}", value.currencyCode,
                      value.valueMicros);
    if (auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(true)) {
      engine::AdRevenue revenue;
      revenue.source = engine::AdRevenueSource::AppOpenNetwork;
      revenue.revenue = value.Amount();
      revenue.currency = value.currencyCode;
      services->GetRevenueAttribution().ReportAdRevenue(revenue);
    }
    if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
      analytics->PushAdImpresstion(value);
    }
  }));
  network->Initialize([](const std::vector<engine::AdapterStatus>& adapters) {
    for (const engine::AdapterStatus& adapter : adapters) {
      engine::Log::Info("app-open ads: Adapter: {}{}", adapter.name, adapter.isReady ? " is initialized." : " not ready.");
    }
  });
}

bool AppOpenAdsController::IsAppOpenAdAvailable() const {
  const engine::AppOpenAds* network = Network();
  return network != nullptr && network->IsAdLoaded();
}

void AppOpenAdsController::LoadAppOpenAd() {
  engine::AppOpenAds* network = Network();
  if (network == nullptr) {
    return;
  }
  // Set before the network answers, so it means a load was requested, even one that later fails;
  // IsAppOpenAdAvailable tells whether an ad is ready.
  isLoadAds = true;
  network->Load(adUnitId, engine::ScreenOrientation::Portrait, [](bool ok, std::string_view error) {
    if (!ok) {
      engine::Log::Info("app-open ads: Failed to load the ad. (reason: {})", error);
    }
  });
}

void AppOpenAdsController::ShowAdIfAvailable() {
  engine::AppOpenAds* network = Network();
  // A loaded ad can still be refused by CanShow, and returning here neither starts a load nor
  // tells the caller.
  if (network == nullptr || !network->IsAdLoaded() || !network->CanShow()) {
    return;
  }
  engine::AppOpenShowCallbacks callbacks;
  callbacks.onPresented = [] { engine::Log::Info("app-open ads: Displayed app open ad"); };
  callbacks.onImpression = [] { engine::Log::Info("app-open ads: Recorded ad impression"); };
  // Fetches a replacement but leaves the shared ad time alone.
  callbacks.onPresentFailed = guard_.Wrap([this](std::string_view reason) {
    engine::Log::Info("app-open ads: Failed to present the ad (reason: {})", reason);
    LoadAppOpenAd();
  });
  callbacks.onClosed = guard_.Wrap([this] {
    engine::Log::Info("app-open ads: Closed app open ad");
    if (AdsManager* ads = AdsManager::InstanceIfAny()) {
      // Spacing counts from the close: an ad closed at second 130 is 10 seconds old at 140,
      // however long it was open.
      ads->SetLastTimeShowAd();
      ads->isIgnorePause = false;
    }
    LoadAppOpenAd();
  });
  network->Show(std::move(callbacks));
}

}  // namespace game
