/*
 * Builds the clock, advert networks and advert session that one run shares, and maps the --ads
 * word to a mode.
 */
#include "app/RunServices.h"

#include "game/services/ServicesData.h"

namespace app {

std::optional<AdsMode> AdsModeFromName(std::string_view name) {
  if (name == "grant") {
    return AdsMode::Grant;
  }
  if (name == "refuse") {
    return AdsMode::Refuse;
  }
  if (name == "off") {
    return AdsMode::Off;
  }
  return std::nullopt;
}

RunServices::RunServices(AdsMode mode, const game::ServicesData& data, std::unique_ptr<engine::MonotonicClock> clock,
                         bool isViewerWatchingToEnd, std::string notificationRecordPath)
    : mode_(mode), clock_(std::move(clock)), notifications_(std::move(notificationRecordPath)) {
  if (clock_ == nullptr) {
    auto manual = std::make_unique<engine::ManualMonotonicClock>();
    // A second, non-owning pointer to the clock that clock_ owns. It stays null when a clock was
    // passed in, which is what makes AdvanceClock do nothing then.
    manualClock_ = manual.get();
    clock_ = std::move(manual);
  }
  adsSession_.clock = clock_.get();
  if (mode_ != AdsMode::Off) {
    const engine::LocalAdFill fill = mode_ == AdsMode::Grant ? engine::LocalAdFill::Grant : engine::LocalAdFill::Refuse;
    // Members are declared clock, network, app-open, so they are destroyed in reverse and each
    // outlives what was built on it.
    network_ = std::make_unique<engine::LocalAdNetwork>(fill, *clock_, data.localAdNetwork, isViewerWatchingToEnd);
    appOpen_ = std::make_unique<engine::LocalAppOpenAds>(*network_);
  }
}

void RunServices::AdvanceClock(double seconds) {
  if (manualClock_ != nullptr) {
    manualClock_->Advance(seconds);
  }
}

}  // namespace app
