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
}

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
  return fill_ == LocalAdFill::Grant && isInitialized_ && !showing_ && !requested_ &&
         clock_.Seconds() >= rewardedReadyAt_;
}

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
  ShowFullScreen(AdFormat::Rewarded, placement, std::move(callbacks));
}

bool LocalAdNetwork::ShowFullScreen(AdFormat format, std::string_view placement, AdShowCallbacks callbacks) {
  if (showing_ || requested_) {
    Refuse(std::move(callbacks), kScreenBusy);
    return false;
  }
  requested_ = Showing{format, std::string(placement), 0.0, LengthOf(format), std::move(callbacks)};
  return true;
}

void LocalAdNetwork::Start(Showing showing) {
  showing.startedAt = clock_.Seconds();
  isCloseRequested_ = false;
  Log::Info("ads: {} '{}' on screen for {:.1f} s", FormatName(showing.format), showing.placement, showing.length);
  showing_ = std::move(showing);
  if (showing_->callbacks.onOpened) {
    showing_->callbacks.onOpened();
  }
  if (onImpression_) {
    AdImpression& impression = impression_;
    impression.format = showing_->format;
    impression.adNetwork.assign(settings_.networkName);
    impression.adUnit.assign(FormatName(showing_->format));
    impression.instanceName.assign(settings_.networkName);
    impression.instanceName += ' ';
    impression.instanceName += FormatName(showing_->format);
    impression.placement.assign(showing_->placement);
    impression.revenue = settings_.revenuePerImpression;
    impression.currency.assign("USD");
    onImpression_(impression);
  }
}

void LocalAdNetwork::Finish() {
  Showing done = std::move(*showing_);
  showing_.reset();
  const bool isWatched = clock_.Seconds() - done.startedAt >= done.length;
  if (done.format == AdFormat::Rewarded) {
    // The next video takes its load time.
    rewardedReadyAt_ = clock_.Seconds() + settings_.loadSeconds;
    if (isWatched && done.callbacks.onRewarded) {
      done.callbacks.onRewarded();
    }
    if (!isWatched) {
      Log::Info("ads: rewarded video closed before its end; no reward");
    }
  }
  if (done.callbacks.onClosed) {
    done.callbacks.onClosed();
  }
}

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
  if (requested_ && !showing_) {
    Showing next = std::move(*requested_);
    requested_.reset();
    Start(std::move(next));
  }
  if (showing_) {
    const bool isOver = now - showing_->startedAt >= showing_->length;
    const bool mayClose = isOver || showing_->format == AdFormat::Rewarded;
    if ((isCloseRequested_ && mayClose) || (isViewerWatchingToEnd_ && isOver)) {
      isCloseRequested_ = false;
      Finish();
    }
    isCloseRequested_ = false;
  }
  completions_.Drain();
}

std::optional<LocalAdCard> LocalAdNetwork::CurrentCard() const {
  if (!showing_) {
    return std::nullopt;
  }
  LocalAdCard card;
  card.format = showing_->format;
  card.placement = showing_->placement;
  card.secondsLeft = std::max(0.0, showing_->length - (clock_.Seconds() - showing_->startedAt));
  card.isClosable = card.secondsLeft <= 0.0 || showing_->format == AdFormat::Rewarded;
  return card;
}

}  // namespace engine
