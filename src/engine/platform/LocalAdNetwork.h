// The local stand-in for the ad-mediation SDK, for a desktop game that has
// no mediation to talk to. It behaves like a network: loads take time, a
// full-screen ad stays on screen for its length and is closed by the viewer,
// a rewarded video earns its reward only when watched to the end, every
// shown ad reports an impression with its revenue, and the banner shows once
// loaded. The fill decides what it answers:
//
//   Grant   every load fills (after loadSeconds) and every video can be
//           watched to its end;
//   Refuse  nothing fills: loads fail, no rewarded video is ever available,
//           shows are refused.
//
// Time is the given monotonic clock, so one network can serve scene after
// scene. The ad on screen is a "card" a front end draws (CurrentCard) and
// closes (RequestClose) when the viewer presses its close button; a viewer
// who watches to the end (the simulator) has it closed as soon as it may be.
// An interstitial or app-open ad can be closed only once its countdown has
// run out; a rewarded video can be closed at any time, and closing it early
// earns nothing. The app-open network (LocalAppOpenAds) shows its ads on the
// same screen through ShowFullScreen. Every callback runs inside Pump.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdMediation.h"
#include "engine/platform/CompletionQueue.h"
#include "engine/platform/MonotonicClock.h"

namespace engine {

enum class LocalAdFill : unsigned char { Grant, Refuse };

struct LocalAdNetworkSettings {
  double loadSeconds = 1.0;          // an interstitial, banner, rewarded video or app-open ad loading
  double interstitialSeconds = 5.0;  // on screen before it may be closed
  double rewardedSeconds = 6.0;      // watched to the end to earn the reward
  double appOpenSeconds = 4.0;
  double revenuePerImpression = 0.004;  // in USD
  std::string networkName = "LocalAdNetwork";
};

// The full-screen ad now on screen.
struct LocalAdCard {
  AdFormat format = AdFormat::Interstitial;
  std::string placement;
  double secondsLeft = 0.0;  // of its countdown; 0 once it may be closed (or, rewarded, has been earned)
  bool isClosable = false;   // the close button is live
};

class LocalAdNetwork final : public AdMediation {
 public:
  LocalAdNetwork(LocalAdFill fill, const MonotonicClock& clock, LocalAdNetworkSettings settings,
                 bool isViewerWatchingToEnd);

  bool IsAvailable() const override { return true; }
  void Pump(double realTime) override;

  void Initialize(std::string_view appKey, std::function<void(bool isInitialized)> onInitialized) override;
  bool IsInitialized() const override { return isInitialized_; }
  void ValidateIntegration() override;
  void SetImpressionCallback(std::function<void(const AdImpression&)> onImpression) override {
    onImpression_ = std::move(onImpression);
  }
  void OnApplicationPause(bool isPaused) override { isPaused_ = isPaused; }

  void LoadInterstitial(AdLoadCallback onLoaded) override;
  bool IsInterstitialReady() const override { return isInterstitialReady_; }
  void ShowInterstitial(std::string_view placement, AdShowCallbacks callbacks) override;

  bool IsRewardedAvailable() const override;
  void ShowRewarded(std::string_view placement, AdShowCallbacks callbacks) override;

  void LoadBanner(BannerPosition position, AdLoadCallback onLoaded) override;
  void ShowBanner() override { isBannerWanted_ = true; }
  void HideBanner() override { isBannerWanted_ = false; }
  bool IsBannerVisible() const override { return isBannerLoaded_ && isBannerWanted_; }

  // A full-screen ad of another network (app-open) on this screen; false
  // (and nothing shown) while another ad is up.
  bool ShowFullScreen(AdFormat format, std::string_view placement, AdShowCallbacks callbacks);

  LocalAdFill Fill() const { return fill_; }
  const LocalAdNetworkSettings& Settings() const { return settings_; }
  const MonotonicClock& Clock() const { return clock_; }
  std::optional<LocalAdCard> CurrentCard() const;
  // An ad is on screen or asked for (it comes up on the next pump).
  bool IsScreenTaken() const { return isShowing_ || isRequested_; }
  // The viewer pressed close; it happens on the next pump, if the card may be closed then.
  void RequestClose() { isCloseRequested_ = true; }

 private:
  struct PendingLoad {
    AdFormat format;
    double readyAt;
    AdLoadCallback onLoaded;
  };
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    double startedAt = 0.0;
    double length = 0.0;
    AdShowCallbacks callbacks;
  };

  double LengthOf(AdFormat format) const;
  void Refuse(AdShowCallbacks callbacks, std::string_view reason);
  // The requested ad comes on screen.
  void Start();
  void Finish();

  LocalAdFill fill_;
  const MonotonicClock& clock_;
  LocalAdNetworkSettings settings_;
  bool isViewerWatchingToEnd_;
  CompletionQueue completions_;
  std::function<void(const AdImpression&)> onImpression_;
  // Filled anew for each showing; its texts keep their room, so reporting an
  // impression in play builds no string.
  AdImpression impression_;
  std::vector<PendingLoad> loads_;
  std::vector<PendingLoad> dueLoads_;
  // The ad asked for and the one on screen. Kept, not made per showing, and
  // swapped when the asked-for one comes up: their placements keep their
  // room, so an ad shown in play copies its placement into room already there.
  Showing requested_;
  Showing showing_;
  bool isRequested_ = false;
  bool isShowing_ = false;
  bool isInitialized_ = false;
  bool isPaused_ = false;
  bool isInterstitialReady_ = false;
  bool isBannerLoaded_ = false;
  bool isBannerWanted_ = false;
  bool isCloseRequested_ = false;
  double rewardedReadyAt_ = 0.0;
};

}  // namespace engine
