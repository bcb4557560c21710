// The advert manager, as far as the ability popup needs it so far: the
// bottom banner shown and hidden with the popups, and rewarded videos that
// unlock a reward (claim all).
//
// A rewarded request shows the input barrier and asks the scene's ad
// mediation (engine::PlatformServices) for a video; the reward is granted
// only when the mediation reports it earned, and a refused or failed showing
// runs the request's failure action instead. With no ad network behind the
// mediation (the null stand-in) every video is refused, so nothing is ever
// granted without a watched video. With ads switched off (isNotShowAds) the
// reward is granted at once.
//
// Not here yet: interstitial and app-open placements, the spacing between
// adverts, and the loading panel and notice popups for a missing video.
#pragma once

#include <functional>

#include "game/core/Singleton.h"

namespace engine {
class AdMediation;
}

namespace game {

class AdsManager : public Singleton<AdsManager> {
 public:
  // completeAction runs once the video's reward is earned; failAction (may be
  // empty) when the video cannot be shown or fails.
  void CheckAndShowVideoReward(std::function<void()> completeAction, std::function<void()> failAction = {});
  void ShowBanner();
  // Hides the banner (the name is the game's own, for the call that hides it).
  void VisibleBanner();

  bool IsBannerShown() const { return isBannerShown; }
  bool IsRequestInFlight() const { return isRequestInFlight; }

  bool isNotShowAds = false;

 private:
  engine::AdMediation* Mediation() const;
  void EndRequest();

  std::function<void()> completeAction;
  std::function<void()> failAction;
  bool isRequestInFlight = false;
  bool isBannerShown = false;
};

}  // namespace game
