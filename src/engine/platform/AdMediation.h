// The ad-mediation SDK as the game needs it: interstitials, rewarded videos,
// a banner, and the revenue of every impression.
//
// Every answer (initialised, loaded, opened, rewarded, closed, failed) comes
// through the callbacks on a later pump, never inside the call (see
// PlatformService). Show callbacks belong to that one showing: for a
// rewarded video, onRewarded means the user earned the reward and usually
// comes before onClosed; a showing that cannot happen gets onShowFailed and
// nothing else. Rewarded videos are kept loaded by the SDK itself, so there is
// no load call for them, only whether one is available now. An
// implementation with nothing behind it refuses every load and show through
// the same callbacks, so the game's failure paths run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/PlatformService.h"

namespace engine {

enum class AdFormat : unsigned char { Interstitial, Rewarded, Banner, AppOpen };
inline constexpr std::size_t kAdFormatCount = static_cast<std::size_t>(AdFormat::AppOpen) + 1;
enum class BannerPosition : unsigned char { Top, Bottom };

// One shown ad and what it earned.
struct AdImpression {
  AdFormat format = AdFormat::Interstitial;
  std::string adNetwork;     // the network that filled it
  std::string adUnit;        // the ad unit's name
  std::string instanceName;  // the network instance within the mediation
  std::string placement;
  double revenue = 0.0;      // in currency units
  std::string currency = "USD";
};

struct AdShowCallbacks {
  std::function<void()> onOpened;
  // Rewarded videos only: the reward was earned.
  std::function<void()> onRewarded;
  std::function<void()> onClicked;
  std::function<void(std::string_view reason)> onShowFailed;
  std::function<void()> onClosed;
};

using AdLoadCallback = std::function<void(bool isLoaded, std::string_view error)>;

class AdMediation : public PlatformService {
 public:
  std::string_view ServiceName() const override { return "ad mediation"; }

  // Starts the SDK with the application's key; onInitialized(ok) on a later pump.
  virtual void Initialize(std::string_view appKey, std::function<void(bool isInitialized)> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  // Has the SDK check (and log) its own integration.
  virtual void ValidateIntegration() = 0;
  // Called once per shown ad, of any format, with its revenue.
  virtual void SetImpressionCallback(std::function<void(const AdImpression&)> onImpression) = 0;
  // The application went to the background (true) or came back.
  virtual void OnApplicationPause(bool isPaused) = 0;

  virtual void LoadInterstitial(AdLoadCallback onLoaded) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(std::string_view placement, AdShowCallbacks callbacks) = 0;

  virtual bool IsRewardedAvailable() const = 0;
  virtual void ShowRewarded(std::string_view placement, AdShowCallbacks callbacks) = 0;

  // The SDK's adaptive ("smart") banner size at the given edge.
  virtual void LoadBanner(BannerPosition position, AdLoadCallback onLoaded) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerVisible() const = 0;
};

}  // namespace engine
