// The outside services of one scene, behind their interfaces.
//
// A component, so the scene owns it through an object and it pumps every
// service once per frame (OnUpdate, with the scene's real time): that is
// where all their completions run. Each slot starts with a default that lets
// the game run with no outside service at all: the null ad networks,
// attribution, analytics, remote configuration and notifications (they
// answer "not available"), and the local stand-ins for reachability (a
// setting, reachable), vibration (logged) and in-app review (logged, answers
// on the next pump). A front end swaps in real implementations with Set
// (the holder owns it) or Use (borrowed: it must outlive the holder); a
// null pointer puts the default back. Reads never return null. Replacing a
// service from inside one of its own completions is safe.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/AppOpenAds.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/RemoteConfigClient.h"
#include "engine/platform/RevenueAttribution.h"
#include "engine/platform/Vibration.h"

namespace engine {

class LoggedInAppReview;
class LoggedVibration;
class SettingNetworkReachability;

class PlatformServices final : public Component {
 public:
  PlatformServices();
  ~PlatformServices() override;

  AdMediation& GetAdMediation() const { return *adMediation_.current; }
  AppOpenAds& GetAppOpenAds() const { return *appOpenAds_.current; }
  RevenueAttribution& GetRevenueAttribution() const { return *attribution_.current; }
  AnalyticsSink& GetAnalytics() const { return *analytics_.current; }
  RemoteConfigClient& GetRemoteConfig() const { return *remoteConfig_.current; }
  LocalNotifications& GetNotifications() const { return *notifications_.current; }
  InAppReview& GetInAppReview() const { return *review_.current; }
  NetworkReachability& GetReachability() const { return *reachability_.current; }
  Vibration& GetVibration() const { return *vibration_.current; }

  // Owned replacements; a null pointer of the interface's type restores the default.
  void Set(std::unique_ptr<AdMediation> service) { Retire(adMediation_.Own(std::move(service))); }
  void Set(std::unique_ptr<AppOpenAds> service) { Retire(appOpenAds_.Own(std::move(service))); }
  void Set(std::unique_ptr<RevenueAttribution> service) { Retire(attribution_.Own(std::move(service))); }
  void Set(std::unique_ptr<AnalyticsSink> service) { Retire(analytics_.Own(std::move(service))); }
  void Set(std::unique_ptr<RemoteConfigClient> service) { Retire(remoteConfig_.Own(std::move(service))); }
  void Set(std::unique_ptr<LocalNotifications> service) { Retire(notifications_.Own(std::move(service))); }
  void Set(std::unique_ptr<InAppReview> service) { Retire(review_.Own(std::move(service))); }
  void Set(std::unique_ptr<NetworkReachability> service) { Retire(reachability_.Own(std::move(service))); }
  void Set(std::unique_ptr<Vibration> service) { Retire(vibration_.Own(std::move(service))); }

  // Borrowed replacements; a null pointer of the interface's type restores the default.
  void Use(AdMediation* service) { Retire(adMediation_.Borrow(service)); }
  void Use(AppOpenAds* service) { Retire(appOpenAds_.Borrow(service)); }
  void Use(RevenueAttribution* service) { Retire(attribution_.Borrow(service)); }
  void Use(AnalyticsSink* service) { Retire(analytics_.Borrow(service)); }
  void Use(RemoteConfigClient* service) { Retire(remoteConfig_.Borrow(service)); }
  void Use(LocalNotifications* service) { Retire(notifications_.Borrow(service)); }
  void Use(InAppReview* service) { Retire(review_.Borrow(service)); }
  void Use(NetworkReachability* service) { Retire(reachability_.Borrow(service)); }
  void Use(Vibration* service) { Retire(vibration_.Borrow(service)); }

  // Every slot back to its default.
  void RestoreDefaults();

  // The local defaults, to configure them (switch the network off, check
  // what vibrated) whichever service is in use.
  SettingNetworkReachability& DefaultReachability() const;
  LoggedVibration& DefaultVibration() const;
  LoggedInAppReview& DefaultInAppReview() const;

  // Pumps every service in use, in a fixed order (ads, app-open ads,
  // attribution, analytics, remote configuration, notifications, review,
  // reachability, vibration).
  void Pump(double realTime);

 protected:
  void OnUpdate() override;

 private:
  template <typename T>
  struct Slot {
    std::unique_ptr<T> fallback;
    std::unique_ptr<T> owned;
    T* current = nullptr;

    explicit Slot(std::unique_ptr<T> defaultService) : fallback(std::move(defaultService)), current(fallback.get()) {}
    // Both return the service they replace, if it was owned.
    std::unique_ptr<T> Own(std::unique_ptr<T> service) {
      std::unique_ptr<T> old = std::move(owned);
      owned = std::move(service);
      current = owned != nullptr ? owned.get() : fallback.get();
      return old;
    }
    std::unique_ptr<T> Borrow(T* service) {
      std::unique_ptr<T> old = std::move(owned);
      current = service != nullptr ? service : fallback.get();
      return old;
    }
  };

  // A service replaced from inside one of the completions being pumped may
  // still be running that completion: it is kept until the pump ends.
  void Retire(std::unique_ptr<PlatformService> service);

  Slot<AdMediation> adMediation_;
  Slot<AppOpenAds> appOpenAds_;
  Slot<RevenueAttribution> attribution_;
  Slot<AnalyticsSink> analytics_;
  Slot<RemoteConfigClient> remoteConfig_;
  Slot<LocalNotifications> notifications_;
  Slot<InAppReview> review_;
  Slot<NetworkReachability> reachability_;
  Slot<Vibration> vibration_;
  std::vector<std::unique_ptr<PlatformService>> retired_;
  bool isPumping_ = false;
};

}  // namespace engine
