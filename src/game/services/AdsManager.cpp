/*
 * Runs rewarded video requests one at a time and passes banner calls on to the scene's ad
 * mediation. CheckAndShowVideoReward stores the two actions, raises the flag and the input
 * barrier, then waits for the mediation's callbacks; a reward, a failure or a close ends in
 * EndRequest, which clears that state. A click lifts the barrier but leaves the request open. The
 * callbacks capture this manager by plain pointer, so it has to outlive the showing.
 */
#include "game/services/AdsManager.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "game/ui/UiManager.h"

namespace game {

engine::AdMediation* AdsManager::Mediation() const {
  auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  return services != nullptr ? &services->GetAdMediation() : nullptr;
}

void AdsManager::CheckAndShowVideoReward(std::function<void()> onComplete, std::function<void()> onFail) {
  if (isNotShowAds) {
    if (onComplete) {
      onComplete();
    }
    return;
  }
  engine::AdMediation* mediation = Mediation();
  if (mediation == nullptr || isRequestInFlight) {
    // One request at a time; a second tap while a video is up is ignored.
    if (mediation == nullptr) {
      engine::Log::Warn("ads: no ad mediation in the scene; rewarded video refused");
      if (onFail) {
        onFail();
      }
    }
    return;
  }
  UiManager::Instance().ShowBarrier();
  // The state is set before ShowRewarded, so a callback fired inside that call already finds its
  // action.
  completeAction = std::move(onComplete);
  failAction = std::move(onFail);
  isRequestInFlight = true;
  engine::AdShowCallbacks callbacks;
  callbacks.onRewarded = [this] {
    // Moved out first because EndRequest empties both members; the reward then runs with flag and
    // barrier already cleared.
    std::function<void()> done = std::move(completeAction);
    EndRequest();
    if (done) {
      done();
    }
  };
  callbacks.onShowFailed = [this](std::string_view reason) {
    engine::Log::Info("ads: rewarded video not shown: {}", reason);
    std::function<void()> failed = std::move(failAction);
    EndRequest();
    if (failed) {
      failed();
    }
  };
  callbacks.onClosed = [this] { EndRequest(); };
  callbacks.onClicked = [] { UiManager::Instance().DisableBarrier(); };
  mediation->ShowRewarded("RewardedVideo", std::move(callbacks));
}

void AdsManager::EndRequest() {
  completeAction = nullptr;
  failAction = nullptr;
  isRequestInFlight = false;
  UiManager::Instance().DisableBarrier();
}

void AdsManager::ShowBanner() {
  // Records what was asked for, even when there is no mediation to show it.
  isBannerShown = true;
  if (engine::AdMediation* mediation = Mediation()) {
    mediation->ShowBanner();
  }
}

void AdsManager::VisibleBanner() {
  isBannerShown = false;
  if (engine::AdMediation* mediation = Mediation()) {
    mediation->HideBanner();
  }
}

}  // namespace game
