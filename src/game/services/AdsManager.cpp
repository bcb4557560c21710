/*
 * Decides when ads may be shown and carries a request through to its callbacks. Interstitials and
 * app-open ads are gated by the remote config and by the time since the last ad, while a rewarded
 * video is asked for by a caller and ends in its complete or fail action. The time stamps live in
 * an AdsSession, which may be supplied from outside, and showing any of the three kinds moves the
 * same stamp. isIgnorePause keeps a pause caused by an ad from counting as a visit to the
 * background. With isNotShowAds set no ad is loaded or shown, and rewards are granted without a
 * video.
 */
#include "game/services/AdsManager.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/level/LevelManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdsController.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/PopupMessages.h"
#include "game/ui/UiManager.h"

namespace game {

namespace {

constexpr const char* kRewardedPlacement = "RewardedVideo";

// Without an analytics instance the event is dropped, so ads work without it.
void Push(std::string_view name) {
  if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
    analytics->PushEvent(name);
  }
}

// Outside a level manager the level counts as 1, which is then held against the config's first
// level for interstitials.
int CurrentLevel() {
  const LevelManager* level = LevelManager::InstanceIfAny();
  return level != nullptr ? level->CurrentLevel() : 1;
}

}  // namespace

AdsManager::AdsManager() {
  // Every placement is listed from the start, at nought, so counting a
  // showing in play finds its entry rather than building one.
  for (const std::string_view name : kInterAdTypeNames) {
    shownByPlacement.emplace(name, 0);
  }
  for (const std::string_view name : kOpenAdTypeNames) {
    shownByPlacement.emplace(name, 0);
  }
  shownByPlacement.emplace(kRewardedPlacement, 0);
}

void AdsManager::CountShown(std::string_view placement) {
  // A handful of entries: a walk finds one without making a std::string key.
  for (auto& [name, count] : shownByPlacement) {
    if (name == placement) {
      ++count;
      return;
    }
  }
  // Reached only for a placement the constructor did not list; it gets a new entry that starts at
  // 1.
  ++shownByPlacement[std::string(placement)];
}

void AdsManager::Setup(const AdsUnitInfo& info, AdsSession* session) {
  adsUnitInfo = info;
  // A supplied session is kept by pointer, so it must outlive this manager's use of it. Without
  // one the manager's own is used, so session_ is not null after this call.
  session_ = session != nullptr ? session : &ownSession_;
}

// Searched for afresh at each call and possibly null, so callers test the result before use.
engine::PlatformServices* AdsManager::Services() const {
  return GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
}

double AdsManager::Now() const {
  // Stamps and readings must come from the same clock for their difference to mean anything, so
  // the session's times are read through this method.
  return session_->clock != nullptr ? session_->clock->Seconds() : GetScene().GetTime().RealTime();
}

double AdsManager::SecondsSinceLastAd() const { return Now() - session_->lastTimeShowAds; }

double AdsManager::SecondsSincePause() const { return Now() - session_->lastTimePause; }

void AdsManager::SetLastTimeShowAd() { session_->lastTimeShowAds = Now(); }

void AdsManager::OnStart() {
  // Done once per session: a later manager given the same session keeps the stamps of ads already
  // shown. Setting them kStartInThePast before now makes the first gap read as that long rather
  // than as zero.
  if (!session_->isClockStarted) {
    session_->lastTimeShowAds = Now() - AdsSession::kStartInThePast;
    session_->lastTimePause = Now() - AdsSession::kStartInThePast;
    session_->isClockStarted = true;
  }
  engine::PlatformServices* services = Services();
  if (services == nullptr || isNotShowAds) {
    return;
  }
  engine::AdMediation& mediation = services->GetAdMediation();
  mediation.ValidateIntegration();
  // Set on each start, before the test for initialisation, because a mediation that is already
  // running still needs this manager's callback.
  mediation.SetImpressionCallback(
      guard_.Wrap([this](const engine::AdImpression& impression) { OnImpression(impression); }));
  if (!mediation.IsInitialized()) {
    mediation.Initialize(adsUnitInfo.sdkKeyAndroid, guard_.Wrap([this](bool ok) {
      isInited = ok;
      engine::Log::Info("ads: mediation {}", ok ? "initialised" : "failed to initialise");
    }));
  } else {
    isInited = true;
  }
}

// One impression goes to two receivers, revenue attribution and analytics. Without platform
// services neither is told.
void AdsManager::OnImpression(const engine::AdImpression& impression) {
  engine::PlatformServices* services = Services();
  if (services == nullptr) {
    return;
  }
  engine::AdRevenue revenue;
  revenue.source = engine::AdRevenueSource::Mediation;
  revenue.revenue = impression.revenue;
  revenue.currency = "USD";
  revenue.adNetwork = impression.adNetwork;
  revenue.adUnit = impression.adUnit;
  revenue.placement = impression.placement;
  services->GetRevenueAttribution().ReportAdRevenue(revenue);
  if (AnalyticsEvents* analytics = AnalyticsEvents::InstanceIfAny()) {
    analytics->PushAdImpresstion(impression);
  }
}

// ---------------------------------------------------------------- loading

void AdsManager::LoadAds() {
  if (isNotShowAds) {
    return;
  }
  if (engine::PlatformServices* services = Services()) {
    // This lambda captures nothing, so it does not depend on the manager's lifetime; the callbacks
    // that capture `this` go through guard_.
    services->GetAdMediation().LoadBanner(engine::BannerPosition::Bottom, [](bool ok, std::string_view error) {
      if (!ok) {
        engine::Log::Info("ads: banner not loaded: {}", error);
      }
    });
    // Sent when the load is asked for, whatever its result.
    Push("AD_BANNER_SHOW");
  }
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  Push("AD_INTERSTITIAL_LOAD");
  // Loading also turns pause handling back on. The interstitial's onClosed relies on this, and any
  // other call to this method has the same effect.
  isIgnorePause = false;
  if (engine::PlatformServices* services = Services()) {
    services->GetAdMediation().LoadInterstitial([](bool ok, std::string_view error) {
      if (!ok) {
        engine::Log::Info("ads: interstitial not loaded: {}", error);
      }
    });
  }
}

void AdsManager::LoadAdsWithoutBanner() {
  if (!isNotShowAds) {
    LoadInterstitial();
  }
}

void AdsManager::LoadOpenAds() {
  if (!isNotShowAds) {
    AppOpenAdsController::Instance().LoadAppOpenAd();
  }
}

// ---------------------------------------------------------------- interstitials

bool AdsManager::CheckAndShowInterstitial(InterAdType type) {
  if (isNotShowAds) {
    return false;
  }
  const RemoteConfig* config = RemoteConfig::InstanceIfAny();
  if (config == nullptr) {
    return false;
  }
  // The offer after choosing an ability skips the first-level limit and the per-type switch; it
  // has only its own time gap to meet.
  if (type != InterAdType::AfterChooseAbility && CurrentLevel() < config->LevelStartShowInter()) {
    return false;
  }
  const double s = SecondsSinceLastAd();
  // The other types must meet all three gaps, so the longest one decides. With gaps of 30, 40 and
  // 60 seconds, 50 seconds since the last ad is refused and 60 is allowed.
  const bool allowed = type == InterAdType::AfterChooseAbility
                           ? s >= config->TimeBetween2InterChooseAbility()
                           : config->IsTurnOn(type) && s >= config->TimeBetween2Inter() &&
                                 s >= config->TimeBetweenInterAndOpenAds() &&
                                 s >= config->TimeBetweenInterAndVideoReward();
  if (!allowed) {
    return false;
  }
  engine::PlatformServices* services = Services();
  if (services == nullptr) {
    return false;
  }
  engine::AdMediation& mediation = services->GetAdMediation();
  if (!mediation.IsInterstitialReady()) {
    LoadInterstitial();  // this placement is skipped
    return false;
  }
  // Stamped at the showing and again on closing, so the next gap runs from the end of the ad. A
  // showing that fails keeps this first stamp.
  SetLastTimeShowAd();
  Push("AD_INTERSTITIAL_SHOW");
  const std::string_view placement = InterAdTypeName(type);
  CountShown(placement);
  engine::AdShowCallbacks callbacks;
  callbacks.onClosed = guard_.Wrap([this] {
    LoadInterstitial();
    SetLastTimeShowAd();
  });
  callbacks.onShowFailed = guard_.Wrap([this](std::string_view reason) {
    engine::Log::Info("ads: interstitial not shown: {}", reason);
    isIgnorePause = false;
  });
  mediation.ShowInterstitial(placement, std::move(callbacks));
  isIgnorePause = true;
  // True means the ad was asked for; a failure to show is reported later, through onShowFailed.
  return true;
}

// ---------------------------------------------------------------- rewarded videos

void AdsManager::CheckAndShowVideoReward(std::function<void()> onComplete, std::function<void()> onFail) {
  // With ads off the reward is given at once, without barrier or request.
  if (isNotShowAds) {
    if (onComplete) {
      onComplete();
    }
    return;
  }
  engine::PlatformServices* services = Services();
  if (services == nullptr || isRequestInFlight) {
    // One request at a time. A second one is refused at once, so its caller
    // restores its screen (a revival offered while another reward's video is
    // awaited must not wait on a request that will never answer it).
    if (services == nullptr) {
      engine::Log::Warn("ads: no ad mediation in the scene; rewarded video refused");
    } else {
      engine::Log::Info("ads: a rewarded video is already on its way; this request is refused");
    }
    if (onFail) {
      onFail();
    }
    return;
  }
  // From here the screen is blocked and the request is open. Whatever the outcome, EndRequest must
  // run to lift both, and the branches below lead to it through ShowRewardedNow, WaitForVideo or
  // FailRequest.
  UiManager::Instance().ShowBarrier();
  completeAction = std::move(onComplete);
  failAction = std::move(onFail);
  isRequestInFlight = true;
  engine::AdMediation& mediation = services->GetAdMediation();
  if (mediation.IsRewardedAvailable()) {
    ShowRewardedNow();
    return;
  }
  if (services->GetReachability().IsReachable()) {
    SetLoadingPanel(true);
    StartRoutine(WaitForVideo());
    return;
  }
  FailRequest(PopupMessages::NotConnectInternet);
}

engine::Routine AdsManager::WaitForVideo() {
  // Three seconds of real time, however the polls fall on the frames (adding
  // a fixed step per poll would stretch the wait to five seconds at 60 frames
  // a second, since a 0.02 s poll takes two frames).
  const double until = GetScene().GetTime().RealTime() + kVideoWaitSeconds;
  while (true) {
    co_await engine::WaitRealSeconds{kVideoPollSeconds};
    engine::PlatformServices* services = Services();
    // Tested before the time limit, so a video that becomes ready by the last poll is still shown.
    if (services != nullptr && services->GetAdMediation().IsRewardedAvailable()) {
      SetLoadingPanel(false);
      ShowRewardedNow();
      co_return;
    }
    // The small margin lets a poll that lands on the limit, give or take rounding, count as having
    // reached it. Lost services end the wait early.
    if (GetScene().GetTime().RealTime() >= until - 1e-6 || services == nullptr) {
      SetLoadingPanel(false);
      FailRequest(PopupMessages::HaveNotVideoAds);
      co_return;
    }
  }
}

// Call only when a rewarded video has just been found available: the services pointer is used here
// without a test, and both callers have checked it.
void AdsManager::ShowRewardedNow() {
  engine::PlatformServices* services = Services();
  SetLastTimeShowAd();
  Push("AD_VIDEO_SHOW");
  CountShown(kRewardedPlacement);
  isIgnorePause = true;
  engine::AdShowCallbacks callbacks;
  callbacks.onRewarded = guard_.Wrap([this] {
    Push("AD_VIDEO_REWARD");
    // The action is moved out first because EndRequest clears it, and it is called last, so it
    // runs with the barrier lifted and no request open.
    std::function<void()> done = std::move(completeAction);
    EndRequest();
    if (done) {
      done();
    }
  });
  callbacks.onShowFailed = guard_.Wrap([this](std::string_view reason) {
    engine::Log::Info("ads: rewarded video not shown: {}", reason);
    isIgnorePause = false;
    std::function<void()> failed = std::move(failAction);
    EndRequest();
    if (failed) {
      failed();
    }
  });
  callbacks.onClosed = guard_.Wrap([this] {
    isIgnorePause = false;
    SetLastTimeShowAd();
    // After a reward or a failure the request is already closed, so a closing that follows it
    // calls no action.
    if (!isRequestInFlight) {
      return;
    }
    // Closed without the reward: the video was not watched to its end.
    std::function<void()> failed = std::move(failAction);
    EndRequest();
    if (failed) {
      failed();
    }
  });
  callbacks.onClicked = guard_.Wrap([] { UiManager::Instance().DisableBarrier(); });
  services->GetAdMediation().ShowRewarded(kRewardedPlacement, std::move(callbacks));
}

// The fail action is handed to the notice instead of being called here. The request is ended
// first, so the barrier is down when the notice opens.
void AdsManager::FailRequest(std::string_view message) {
  std::function<void()> failed = std::move(failAction);
  EndRequest();
  UiManager::Instance().ShowNotice("Notice", message, "OK", std::move(failed));
}

// Drops both actions without calling them; a caller that still needs one must move it out
// beforehand.
void AdsManager::EndRequest() {
  completeAction = nullptr;
  failAction = nullptr;
  isRequestInFlight = false;
  UiManager::Instance().DisableBarrier();
}

void AdsManager::SetLoadingPanel(bool shown) {
  isLoadingPanelShown = shown;
  UiManager::Instance().SetAdLoadingShown(shown);
}

// Hides the panel only: the request stays open and WaitForVideo goes on polling.
void AdsManager::CloseTurnOffRequestBanner() { SetLoadingPanel(false); }

// ---------------------------------------------------------------- app-open ads

bool AdsManager::CheckAndShowOpenAds(OpenAdType type) {
  if (isNotShowAds) {
    return false;
  }
  // The first call is used up by writing the flag, even if no config is there yet. With ads off
  // the method has returned before this, so the flag stays unwritten.
  if (SavedStore::GetInt(SavedKeyName::FirstOpened, 0) != 1) {
    // The very first opening of the game never shows an app-open ad.
    SavedStore::SetInt(SavedKeyName::FirstOpened, 1);
    return false;
  }
  const RemoteConfig* config = RemoteConfig::InstanceIfAny();
  if (config == nullptr) {
    return false;
  }
  const double s = SecondsSinceLastAd();
  const double p = SecondsSincePause();
  // Two clocks must agree: the time since the last ad of any kind and the time since the game was
  // paused. Paused at 100 and resumed at 130, p is 30, which passes a background limit of 30 but
  // not one of 31.
  const bool allowed = config->IsTurnOn(type) && s >= config->TimeBetweenInterAndOpenAds() &&
                       s >= config->TimeBetween2OpenAds() && p >= config->TimeOpenAdsFromBackgroundToForceground();
  AppOpenAdsController& controller = AppOpenAdsController::Instance();
  if (!allowed || !controller.IsAppOpenAdAvailable()) {
    return false;
  }
  SetLastTimeShowAd();
  CountShown(OpenAdTypeName(type));
  // Leaving for the ad and coming back is no visit to the background.
  isIgnorePause = true;
  controller.ShowAdIfAvailable();
  return true;
}

void AdsManager::OnApplicationPause(bool paused) {
  // The mediation is told of the pause even when the manager itself ignores it below.
  if (engine::PlatformServices* services = Services()) {
    services->GetAdMediation().OnApplicationPause(paused);
  }
  if (isNotShowAds || isIgnorePause) {
    return;
  }
  if (paused) {
    session_->lastTimePause = Now();
  } else {
    CheckAndShowOpenAds(OpenAdType::BackToGame);
  }
}

// ---------------------------------------------------------------- banner

void AdsManager::ShowBanner() {
  // The wish is recorded even when ads are off or there are no services to show the banner.
  isBannerShown = true;
  if (engine::PlatformServices* services = Services(); services != nullptr && !isNotShowAds) {
    services->GetAdMediation().ShowBanner();
  }
}

// Hides the banner. Unlike ShowBanner it does not ask isNotShowAds, so a banner already up can
// still be taken down once ads are off.
void AdsManager::VisibleBanner() {
  isBannerShown = false;
  if (engine::PlatformServices* services = Services()) {
    services->GetAdMediation().HideBanner();
  }
}

}  // namespace game
