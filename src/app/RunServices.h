// The outside services of one run of `play` or `sim`, kept for all its
// levels (each level is a scene of its own, the services outlast them): the
// monotonic clock the advert spacing is measured on, the advert session, the
// local stand-in ad networks chosen by --ads, the notifications stand-in,
// the analytics sink and the remote-configuration URL.
//
//   --ads grant   the local network fills every request; videos can be watched to the end
//   --ads refuse  the local network fills nothing: no interstitial, no video, no banner
//   --ads off     ads are switched off (isNotShowAds): nothing is shown and every
//                 rewarded request succeeds at once
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DesktopLocalNotifications.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/platform/LocalAppOpenAds.h"
#include "engine/platform/ManualMonotonicClock.h"
#include "engine/platform/MonotonicClock.h"
#include "game/services/AdsSession.h"

namespace engine {
class AnalyticsSink;
}

namespace game {
struct ServicesData;
}

namespace app {

enum class AdsMode { Grant, Refuse, Off };

// "grant", "refuse" or "off".
std::optional<AdsMode> AdsModeFromName(std::string_view name);

class RunServices {
 public:
  // clock: the window's steady clock, or null for a clock the run advances
  // itself (AdvanceClock, the simulator). A viewer who watches to the end has
  // every ad closed as soon as it may be (the simulator's player does).
  RunServices(AdsMode mode, const game::ServicesData& data, std::unique_ptr<engine::MonotonicClock> clock,
              bool isViewerWatchingToEnd, std::string notificationRecordPath = {});

  AdsMode Mode() const { return mode_; }
  const engine::MonotonicClock& Clock() const { return *clock_; }
  // The run's own clock moves on by a frame's real time (no-op on the steady clock).
  void AdvanceClock(double seconds);
  // Null when ads are off.
  engine::LocalAdNetwork* AdNetwork() const { return network_.get(); }
  engine::LocalAppOpenAds* AppOpenNetwork() const { return appOpen_.get(); }
  engine::DesktopLocalNotifications& Notifications() { return notifications_; }
  game::AdsSession& AdsSession() { return adsSession_; }

  engine::AnalyticsSink* analytics = nullptr;
  std::string remoteConfig;  // URL; empty for none
  // The application is paused for a full-screen ad on screen.
  bool isPausedForAd = false;

 private:
  AdsMode mode_;
  std::unique_ptr<engine::MonotonicClock> clock_;
  engine::ManualMonotonicClock* manualClock_ = nullptr;
  std::unique_ptr<engine::LocalAdNetwork> network_;
  std::unique_ptr<engine::LocalAppOpenAds> appOpen_;
  engine::DesktopLocalNotifications notifications_;
  game::AdsSession adsSession_;
};

}  // namespace app
