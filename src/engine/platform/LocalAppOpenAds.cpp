/*
 * Load arms a single timed request, Pump settles it against the ad network's clock and sets
 * isLoaded_, and Show hands the ad to the shared screen, whose opened or failed callback clears
 * that flag.
 */
#include "engine/platform/LocalAppOpenAds.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

LocalAppOpenAds::LocalAppOpenAds(LocalAdNetwork& screen) : screen_(screen), completions_("local app-open ads") {}

void LocalAppOpenAds::Initialize(std::function<void(const std::vector<AdapterStatus>& adapters)> onInitialized) {
  if (!onInitialized) {
    return;
  }
  // Read now, so a fill setting changed before the next pump does not alter this answer.
  const bool fills = screen_.Fill() == LocalAdFill::Grant;
  completions_.Post([done = std::move(onInitialized), fills, name = screen_.Settings().networkName] {
    done({AdapterStatus{name, fills, fills ? "fills every request" : "fills nothing"}});
  });
}

void LocalAppOpenAds::Load(std::string_view adUnitId, ScreenOrientation /*orientation*/, AdLoadCallback onLoaded) {
  if (load_) {
    // One request at a time, as the network allows: the newer callback replaces the older.
    Log::Info("app-open ads: a load for '{}' is already on its way", adUnitId);
  }
  // A replacing load also restarts the wait: with loadSeconds 2, loads at 10 and 11 give one
  // answer at 13.
  load_ = PendingLoad{screen_.Clock().Seconds() + screen_.Settings().loadSeconds, std::move(onLoaded)};
}

void LocalAppOpenAds::Show(AppOpenShowCallbacks callbacks) {
  if (!isLoaded_) {
    if (callbacks.onPresentFailed) {
      completions_.Post([failed = std::move(callbacks.onPresentFailed)] { failed("no ad loaded"); });
    }
    return;
  }
  AdShowCallbacks shown;
  shown.onOpened = [this, presented = std::move(callbacks.onPresented), impression = std::move(callbacks.onImpression)] {
    // Cleared before the callbacks run, so they already see the ad as spent.
    isLoaded_ = false;
    if (presented) {
      presented();
    }
    if (impression) {
      impression();
    }
    if (onPaid_) {
      AdValue value;
      // Rounded to whole millionths: 0.0125 dollars becomes 12500.
      value.valueMicros = static_cast<std::int64_t>(std::llround(screen_.Settings().revenuePerImpression * 1'000'000.0));
      value.currencyCode = "USD";
      onPaid_(value);
    }
  };
  shown.onShowFailed = [this, failed = callbacks.onPresentFailed](std::string_view reason) {
    // A failed showing uses up the ad too, so another Load is needed.
    isLoaded_ = false;
    if (failed) {
      failed(reason);
    }
  };
  shown.onClosed = std::move(callbacks.onClosed);
  screen_.ShowFullScreen(AdFormat::AppOpen, "AppOpen", std::move(shown));
}

void LocalAppOpenAds::Pump(double /*realTime*/) {
  if (load_ && load_->readyAt <= screen_.Clock().Seconds()) {
    PendingLoad done = std::move(*load_);
    // Emptied before the callback, so a Load made inside it is kept for a later pump.
    load_.reset();
    // Fill is decided when the wait ends, not when Load was called.
    const bool filled = screen_.Fill() == LocalAdFill::Grant;
    isLoaded_ = filled;
    if (done.onLoaded) {
      done.onLoaded(filled, filled ? std::string_view() : std::string_view("no fill"));
    }
  }
  completions_.Drain();
}

}  // namespace engine
