// The advert manager: whether an advert may be shown at a point of the game,
// and showing it through the scene's ad mediation and app-open network
// (engine::PlatformServices; the front ends put the local stand-in network
// there): interstitials at their placements, rewarded videos that unlock a
// reward, the bottom banner, and app-open ads at launch and on coming back
// from the background.
//
// Every spacing rule measures seconds since the one shared time of the last
// full-screen ad (interstitial, rewarded video or app-open ad, shown or
// closed) on a monotonic clock kept in the AdsSession, never on the wall
// clock: a clock set back would block ads for hours, one set forward would
// show them back to back.
//
// A rewarded request shows the input barrier; a video that is ready shows at
// once, otherwise a loading panel waits up to three seconds of real time for
// one (or, with no network, a notice says so) and a notice popup's OK runs
// the request's failure action. The reward is granted only when the network
// reports it earned. With ads switched off (isNotShowAds) nothing is shown
// and a rewarded request succeeds at once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/ServiceCallbackGuard.h"
#include "game/services/AdsSession.h"
#include "game/services/AdsUnitInfo.h"
#include "game/services/InterAdType.h"
#include "game/services/OpenAdType.h"

namespace engine {
class AdMediation;
class PlatformServices;
struct AdImpression;
}

namespace game {

class AdsManager : public Singleton<AdsManager> {
 public:
  // How long a rewarded request waits for a video to arrive, in real seconds.
  static constexpr double kVideoWaitSeconds = 3.0;
  static constexpr double kVideoPollSeconds = 0.02;

  AdsManager();

  // Before the first frame: the keys, and the session the clocks live in
  // (null: this scene's own, on the scene's real time).
  void Setup(const AdsUnitInfo& info, AdsSession* session);

  // Banner and the first interstitial (unless ads are off).
  void LoadAds();
  void LoadInterstitial();
  void LoadAdsWithoutBanner();
  void LoadOpenAds();

  // True when an interstitial was shown.
  bool CheckAndShowInterstitial(InterAdType type);
  // completeAction runs once the video's reward is earned; failAction (may be
  // empty) when none can be shown, once the notice is closed.
  void CheckAndShowVideoReward(std::function<void()> completeAction, std::function<void()> failAction = {});
  // True when an app-open ad was asked to show.
  bool CheckAndShowOpenAds(OpenAdType type);
  void SetLastTimeShowAd();
  void ShowBanner();
  // Hides the banner (the name is the game's own, for the call that hides it).
  void VisibleBanner();
  // The loading panel and its close button go away.
  void CloseTurnOffRequestBanner();

  bool IsBannerShown() const { return isBannerShown; }
  bool IsRequestInFlight() const { return isRequestInFlight; }
  // Seconds on the session's clock since the last full-screen ad.
  double SecondsSinceLastAd() const;
  double SecondsSincePause() const;

  bool isNotShowAds = false;
  bool isIgnorePause = false;
  bool isInited = false;
  // Shown in this scene, by placement ("NextStation", "NoThankWinLose",
  // "RewardedVideo", "OpenApp", ...), for the level's report; every
  // placement is there from the start, at 0.
  std::map<std::string, int> shownByPlacement;
  // The loading panel is up (a rewarded request waits for its video).
  bool isLoadingPanelShown = false;

  void OnApplicationPause(bool paused) override;

 protected:
  void OnStart() override;

 private:
  engine::PlatformServices* Services() const;
  double Now() const;
  void CountShown(std::string_view placement);
  void SetLoadingPanel(bool shown);
  void ShowRewardedNow();
  engine::Routine WaitForVideo();
  void FailRequest(std::string_view message);
  void EndRequest();
  void OnImpression(const engine::AdImpression& impression);

  AdsUnitInfo adsUnitInfo;
  AdsSession ownSession_;
  AdsSession* session_ = &ownSession_;
  std::function<void()> completeAction;
  std::function<void()> failAction;
  bool isRequestInFlight = false;
  bool isBannerShown = false;
  // Declared last, so it goes first: no callback outlives the members it reaches.
  ServiceCallbackGuard guard_;
};

}  // namespace game
