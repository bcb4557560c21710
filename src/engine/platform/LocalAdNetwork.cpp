/*
 * Simulates an ad network by recording requests as they arrive and acting on them in Pump. Loads
 * wait in loads_ with a due time; a full-screen ad goes from requested_ to showing_ in Start and
 * leaves the screen in Finish. isRequested_ and isShowing_ together guard the one screen, so a
 * second show is refused while either is set. Refusals and the initialization answer go through
 * the completion queue, which Pump drains last.
 */
#include "engine/platform/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kNoFill = "no fill";
constexpr std::string_view kScreenBusy = "another ad is on screen";

std::string_view FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded video";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::AppOpen:
      return "app-open ad";
  }
  return "ad";
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdFill fill, const MonotonicClock& clock, LocalAdNetworkSettings settings,
                               bool isViewerWatchingToEnd)
    : fill_(fill),
      clock_(clock),
      settings_(std::move(settings)),
      isViewerWatchingToEnd_(isViewerWatchingToEnd),
      completions_("local ad network") {
  constexpr std::size_t kTextRoom = 64;
  impression_.adNetwork.reserve(kTextRoom);
  impression_.adUnit.reserve(kTextRoom);
  impression_.instanceName.reserve(kTextRoom);
  impression_.placement.reserve(kTextRoom);
  requested_.placement.reserve(kTextRoom);
  showing_.placement.reserve(kTextRoom);
  // A load of each format under way at once, and as many again asked for
  // before the first answers: the lists do not grow in play.
  constexpr std::size_t kLoadRoom = 2 * kAdFormatCount;
  loads_.reserve(kLoadRoom);
  dueLoads_.reserve(kLoadRoom);
}

// Rewarded videos have no load call: their first load time starts counting here. IsInitialized
// stays false until the posted task runs in a pump, and the flag is set before onInitialized so
// the callback already sees it.
void LocalAdNetwork::Initialize(std::string_view appKey, std::function<void(bool isInitialized)> onInitialized) {
  Log::Info("ads: local ad network starting for app key '{}' ({})", appKey,
            fill_ == LocalAdFill::Grant ? "every request fills" : "nothing fills");
  rewardedReadyAt_ = clock_.Seconds() + settings_.loadSeconds;
  completions_.Post([this, done = std::move(onInitialized)] {
    isInitialized_ = true;
    if (done) {
      done(true);
    }
  });
}

void LocalAdNetwork::ValidateIntegration() { Log::Info("ads: local ad network: integration is complete"); }

void LocalAdNetwork::LoadInterstitial(AdLoadCallback onLoaded) {
  loads_.push_back({AdFormat::Interstitial, clock_.Seconds() + settings_.loadSeconds, std::move(onLoaded)});
}

void LocalAdNetwork::LoadBanner(BannerPosition /*position*/, AdLoadCallback onLoaded) {
  loads_.push_back({AdFormat::Banner, clock_.Seconds() + settings_.loadSeconds, std::move(onLoaded)});
}

bool LocalAdNetwork::IsRewardedAvailable() const {
  return fill_ == LocalAdFill::Grant && isInitialized_ && !isShowing_ && !isRequested_ &&
         clock_.Seconds() >= rewardedReadyAt_;
}

// Formats without a case of their own, the interstitial and the banner, take the interstitial
// length.
double LocalAdNetwork::LengthOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded:
      return settings_.rewardedSeconds;
    case AdFormat::AppOpen:
      return settings_.appOpenSeconds;
    default:
      return settings_.interstitialSeconds;
  }
}

// The reason is copied into a string because the task runs in a later drain, when the text behind
// the view may be gone. Without an onShowFailed callback nothing is posted.
void LocalAdNetwork::Refuse(AdShowCallbacks callbacks, std::string_view reason) {
  if (callbacks.onShowFailed) {
    completions_.Post([failed = std::move(callbacks.onShowFailed), why = std::string(reason)] { failed(why); });
  }
}

void LocalAdNetwork::ShowInterstitial(std::string_view placement, AdShowCallbacks callbacks) {
  if (!isInterstitialReady_) {
    Refuse(std::move(callbacks), kNoFill);
    return;
  }
  // When the screen is taken, ShowFullScreen has already posted the refusal, and the loaded
  // interstitial stays ready for another try.
  if (!ShowFullScreen(AdFormat::Interstitial, placement, std::move(callbacks))) {
    return;
  }
  isInterstitialReady_ = false;  // one load, one showing
}

void LocalAdNetwork::ShowRewarded(std::string_view placement, AdShowCallbacks callbacks) {
  if (!IsRewardedAvailable()) {
    Refuse(std::move(callbacks), fill_ == LocalAdFill::Grant ? std::string_view("no video loaded yet") : kNoFill);
    return;
  }
  // The result can be ignored: IsRewardedAvailable has just checked the same two screen flags.
  ShowFullScreen(AdFormat::Rewarded, placement, std::move(callbacks));
}

// Only records the ad; the next Start puts it on screen and sets its real start time. The fill and
// the load state are not looked at here, so callers check those first.
bool LocalAdNetwork::ShowFullScreen(AdFormat format, std::string_view placement, AdShowCallbacks callbacks) {
  if (isShowing_ || isRequested_) {
    Refuse(std::move(callbacks), kScreenBusy);
    return false;
  }
  requested_.format = format;
  requested_.placement.assign(placement);
  requested_.startedAt = 0.0;
  requested_.length = LengthOf(format);
  requested_.callbacks = std::move(callbacks);
  isRequested_ = true;
  return true;
}

void LocalAdNetwork::Start() {
  // After the swap requested_ holds the previous ad's leftovers. Finish has emptied its callbacks,
  // and ShowFullScreen overwrites every field before the next use.
  std::swap(showing_, requested_);
  isRequested_ = false;
  isShowing_ = true;
  showing_.startedAt = clock_.Seconds();
  // A close pressed before this ad came up must not close it.
  isCloseRequested_ = false;
  Log::Info("ads: {} '{}' on screen for {:.1f} s", FormatName(showing_.format), showing_.placement, showing_.length);
  if (showing_.callbacks.onOpened) {
    showing_.callbacks.onOpened();
  }
  if (onImpression_) {
    AdImpression& impression = impression_;
    impression.format = showing_.format;
    impression.adNetwork.assign(settings_.networkName);
    impression.adUnit.assign(FormatName(showing_.format));
    impression.instanceName.assign(settings_.networkName);
    impression.instanceName += ' ';
    impression.instanceName += FormatName(showing_.format);
    impression.placement.assign(showing_.placement);
    impression.revenue = settings_.revenuePerImpression;
    impression.currency.assign("USD");
    onImpression_(impression);
  }
}

void LocalAdNetwork::Finish() {
  // Off the screen before any callback runs: one may ask for the next ad.
  AdShowCallbacks callbacks = std::move(showing_.callbacks);
  // A moved-from std::function has an unspecified value, so the callbacks are emptied explicitly
  // before this slot is swapped back into requested_.
  showing_.callbacks = {};
  isShowing_ = false;
  // With a 6 s video started at 100, closing at 104 gives 4 >= 6, so there is no reward; closing
  // at 106 or later earns it. onRewarded runs before onClosed, which runs in both cases.
  const bool isWatched = clock_.Seconds() - showing_.startedAt >= showing_.length;
  if (showing_.format == AdFormat::Rewarded) {
    // The next video takes its load time.
    rewardedReadyAt_ = clock_.Seconds() + settings_.loadSeconds;
    if (isWatched && callbacks.onRewarded) {
      callbacks.onRewarded();
    }
    if (!isWatched) {
      Log::Info("ads: rewarded video closed before its end; no reward");
    }
  }
  if (callbacks.onClosed) {
    callbacks.onClosed();
  }
}

// The order of steps matters: loads are answered, a requested ad starts, the ad on screen may end,
// then the queue drains. An ad requested from Finish's callbacks or from a drained task therefore
// starts on the next pump, while a refusal posted by a load or ad callback is still delivered in
// this one.
void LocalAdNetwork::Pump(double /*realTime*/) {
  const double now = clock_.Seconds();
  // Loads that are due, in the order asked; their callbacks may ask for more.
  dueLoads_.clear();
  for (auto it = loads_.begin(); it != loads_.end();) {
    if (it->readyAt <= now) {
      dueLoads_.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks that ask for another load append to loads_, not to this list, so the loop stays
  // valid and the new load waits for a later pump even when loadSeconds is 0.
  for (PendingLoad& load : dueLoads_) {
    const bool filled = fill_ == LocalAdFill::Grant;
    if (filled && load.format == AdFormat::Interstitial) {
      isInterstitialReady_ = true;
    }
    if (filled && load.format == AdFormat::Banner) {
      isBannerLoaded_ = true;
    }
    if (load.onLoaded) {
      load.onLoaded(filled, filled ? std::string_view() : kNoFill);
    }
  }
  if (isRequested_ && !isShowing_) {
    Start();
  }
  if (isShowing_) {
    const bool isOver = now - showing_.startedAt >= showing_.length;
    const bool mayClose = isOver || showing_.format == AdFormat::Rewarded;
    // Either the viewer pressed close and the format allows it now, or the simulated viewer has
    // reached the end and needs no press.
    if ((isCloseRequested_ && mayClose) || (isViewerWatchingToEnd_ && isOver)) {
      isCloseRequested_ = false;
      Finish();
    }
    // A press that came too early is dropped, not saved: closing an interstitial at 3 s of 5 does
    // nothing, and the viewer must press again after the countdown.
    isCloseRequested_ = false;
  }
  completions_.Drain();
}

std::optional<LocalAdCard> LocalAdNetwork::CurrentCard() const {
  if (!isShowing_) {
    return std::nullopt;
  }
  LocalAdCard card;
  card.format = showing_.format;
  card.placement = showing_.placement;
  // Clamped at zero because an ad can stay up past its length: 5 s started at 20 shows 3 left at
  // 22, and 0 rather than -2 at 27.
  card.secondsLeft = std::max(0.0, showing_.length - (clock_.Seconds() - showing_.startedAt));
  card.isClosable = card.secondsLeft <= 0.0 || showing_.format == AdFormat::Rewarded;
  return card;
}

}  // namespace engine
