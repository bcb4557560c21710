// The revival offer: a countdown circle, a button that revives the train for
// a watched rewarded video, and a close button that gives up. It runs while
// the game is frozen (time scale 0), so the countdown counts real seconds.
//
//   Show -> counting [-> watching (the countdown stands still) -> revived
//                                                   | counting again]
//        -> given up (countdown out, or close) -> the lose form of the level-end popup
//
// The countdown waits for the video: once the revive button is pressed it
// is paused until the video has either earned its reward (revive) or failed
// (counting resumes), so a video that ends late cannot both lose the level
// and revive it. Whichever of revive and give up comes first ends the offer;
// the other is then ignored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class Revival : public engine::Component {
 public:
  enum class State { Closed, Counting, Watching, Revived, GivenUp };

  static constexpr float kStartDelay = 0.5f;
  static constexpr const char* kFillTween = "RevivalFillTime";

  void Show();
  void OnWatchAds();
  void OnClose();

  State CurrentState() const { return state; }
  bool IsShowing() const { return Object().ActiveSelf(); }
  // Seconds the countdown shows.
  int SecondsLeft() const { return secondsLeft; }

  engine::UiImage* circleFill = nullptr;
  engine::UiText* timeFillText = nullptr;
  engine::UiButton* watchAdsButton = nullptr;
  engine::UiButton* closeButton = nullptr;
  int delayLoseTime = 5;

 protected:
  void OnCreate() override;

 private:
  void Revive();
  void GiveUp();

  State state = State::Closed;
  int secondsLeft = 0;
};

}  // namespace game
