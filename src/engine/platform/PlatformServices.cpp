/*
 * Fills every slot with a default and pumps whichever service each slot points to. Replacing a
 * service hands the displaced owned one to Retire, which uses isPumping_ to decide whether it must
 * outlast the current pump.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Scene.h"
#include "engine/platform/LoggedInAppReview.h"
#include "engine/platform/LoggedVibration.h"
#include "engine/platform/NullAdMediation.h"
#include "engine/platform/NullAnalyticsSink.h"
#include "engine/platform/NullAppOpenAds.h"
#include "engine/platform/NullLocalNotifications.h"
#include "engine/platform/NullRemoteConfigClient.h"
#include "engine/platform/NullRevenueAttribution.h"
#include "engine/platform/SettingNetworkReachability.h"

namespace engine {

PlatformServices::PlatformServices()
    : adMediation_(std::make_unique<NullAdMediation>()),
      appOpenAds_(std::make_unique<NullAppOpenAds>()),
      attribution_(std::make_unique<NullRevenueAttribution>()),
      analytics_(std::make_unique<NullAnalyticsSink>()),
      remoteConfig_(std::make_unique<NullRemoteConfigClient>()),
      notifications_(std::make_unique<NullLocalNotifications>()),
      review_(std::make_unique<LoggedInAppReview>()),
      reachability_(std::make_unique<SettingNetworkReachability>()),
      vibration_(std::make_unique<LoggedVibration>()) {}

// Owned services go before the defaults, in reverse order of the members.
PlatformServices::~PlatformServices() = default;

// The cast is unchecked: the constructor must go on creating this exact type for the slot.
SettingNetworkReachability& PlatformServices::DefaultReachability() const {
  return static_cast<SettingNetworkReachability&>(*reachability_.fallback);
}

LoggedVibration& PlatformServices::DefaultVibration() const {
  return static_cast<LoggedVibration&>(*vibration_.fallback);
}

LoggedInAppReview& PlatformServices::DefaultInAppReview() const {
  return static_cast<LoggedInAppReview&>(*review_.fallback);
}

// Borrowing null both ends a borrow and gives up an owned service, so one call covers either case.
void PlatformServices::RestoreDefaults() {
  Retire(adMediation_.Borrow(nullptr));
  Retire(appOpenAds_.Borrow(nullptr));
  Retire(attribution_.Borrow(nullptr));
  Retire(analytics_.Borrow(nullptr));
  Retire(remoteConfig_.Borrow(nullptr));
  Retire(notifications_.Borrow(nullptr));
  Retire(review_.Borrow(nullptr));
  Retire(reachability_.Borrow(nullptr));
  Retire(vibration_.Borrow(nullptr));
}

void PlatformServices::Retire(std::unique_ptr<PlatformService> service) {
  // Outside a pump an owned service is destroyed on return; null means the slot held a default or
  // borrowed one.
  if (service != nullptr && isPumping_) {
    retired_.push_back(std::move(service));
  }
}

void PlatformServices::Pump(double realTime) {
  // A nested pump would clear retired_ while the outer one may still be running a retired
  // service's completion.
  if (isPumping_) {
    return;
  }
  isPumping_ = true;
  // Slots are read one at a time: if an ad completion swaps analytics, the new service is pumped
  // in this same pass.
  adMediation_.current->Pump(realTime);
  appOpenAds_.current->Pump(realTime);
  attribution_.current->Pump(realTime);
  analytics_.current->Pump(realTime);
  remoteConfig_.current->Pump(realTime);
  notifications_.current->Pump(realTime);
  review_.current->Pump(realTime);
  reachability_.current->Pump(realTime);
  vibration_.current->Pump(realTime);
  // The flag drops first, so a destructor that swaps a service does not add to retired_ during the
  // clear.
  isPumping_ = false;
  retired_.clear();
}

void PlatformServices::OnUpdate() { Pump(GetScene().GetTime().RealTime()); }

}  // namespace engine
