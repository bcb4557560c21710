/*
 * Queues one answer for each request that brings a callback; no answer depends on an earlier call.
 */
#include "engine/platform/NullAppOpenAds.h"

#include <utility>

namespace engine {

void NullAppOpenAds::Pump(double /*realTime*/) { completions_.Drain(); }

void NullAppOpenAds::Initialize(std::function<void(const std::vector<AdapterStatus>& adapters)> onInitialized) {
  if (onInitialized) {
    // The braces build an empty vector, so the callback gets a list it can loop over.
    completions_.Post([done = std::move(onInitialized)] { done({}); });
  }
}

void NullAppOpenAds::Load(std::string_view /*adUnitId*/, ScreenOrientation /*orientation*/,
                          AdLoadCallback onLoaded) {
  if (onLoaded) {
    completions_.Post([done = std::move(onLoaded)] { done(false, kReason); });
  }
}

void NullAppOpenAds::Show(AppOpenShowCallbacks callbacks) {
  // This is the only callback of the set that is used.
  if (callbacks.onPresentFailed) {
    completions_.Post([failed = std::move(callbacks.onPresentFailed)] { failed(kReason); });
  }
}

}  // namespace engine
