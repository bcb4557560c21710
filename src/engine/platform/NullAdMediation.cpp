/*
 * Turns loads, shows and initialisation into negative answers on one completion queue, which Pump
 * drains. Loads go through FailLoad and shows through Refuse, so both kinds of ad fail in the same
 * way.
 */
#include "engine/platform/NullAdMediation.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void NullAdMediation::Pump(double /*realTime*/) { completions_.Drain(); }

void NullAdMediation::Initialize(std::string_view /*appKey*/, std::function<void(bool isInitialized)> onInitialized) {
  Log::Info("ads: {}; ads stay off", kReason);
  if (onInitialized) {
    completions_.Post([done = std::move(onInitialized)] { done(false); });
  }
}

void NullAdMediation::ValidateIntegration() { Log::Info("ads: {} to validate", kReason); }

void NullAdMediation::FailLoad(AdLoadCallback onLoaded) {
  if (onLoaded) {
    // kReason has static storage, so the completion can read it later without capturing it.
    completions_.Post([done = std::move(onLoaded)] { done(false, kReason); });
  }
}

void NullAdMediation::Refuse(AdShowCallbacks callbacks) {
  // Only onShowFailed is kept; the other callbacks go with the argument, so a caller must carry on
  // from this one.
  if (callbacks.onShowFailed) {
    completions_.Post([failed = std::move(callbacks.onShowFailed)] { failed(kReason); });
  }
}

void NullAdMediation::LoadInterstitial(AdLoadCallback onLoaded) { FailLoad(std::move(onLoaded)); }

void NullAdMediation::ShowInterstitial(std::string_view /*placement*/, AdShowCallbacks callbacks) {
  Refuse(std::move(callbacks));
}

void NullAdMediation::ShowRewarded(std::string_view /*placement*/, AdShowCallbacks callbacks) {
  Refuse(std::move(callbacks));
}

void NullAdMediation::LoadBanner(BannerPosition /*position*/, AdLoadCallback onLoaded) {
  FailLoad(std::move(onLoaded));
}

}  // namespace engine
