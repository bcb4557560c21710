// The level-end popup, in its win form ("VICTORY") or its lose form ("YOU
// DIED!"). Both pay the level's coins and its egg into the store at
// opening. The win form counts the coins up, then swings an arrow over a bar
// of multiplier zones; the x-reward button stops the arrow and, for a watched
// rewarded video, pays the difference to the multiplied amount ("No thanks"
// leaves with the plain amount). The first win of level 1 gives the x-reward
// free, with no way out but taking it. The lose form's only exit is replay.
// Every exit closes the popup and asks the loading screen for the level to
// play next (the next one after a win, the same after a loss).
//
//   Show(win) -> counting (0.7 s) -> arrow swinging [-> video -> paid] -> Close
//   Show(lose) -> static -> replay -> Close
//
// The arrow's zone: p = (x - start) / (end - start) * 100; zone = int(p) / 20,
// clamped to the rates, so the far right shares the last zone and anything
// left of the start counts as the first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class SceneObject;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class WinPopup : public engine::Component {
 public:
  static constexpr float kCountUpSeconds = 0.7f;
  static constexpr float kFreeRewardCloseDelay = 0.35f;
  static constexpr const char* kArrowTween = "TriangleMoreRewardMove";
  static constexpr const char* kCoinTag = "<sprite name=coin1>";
  static constexpr const char* kEggTag = "<sprite name=egg>";

  // The zone index under an arrow at x, for `rateCount` rates.
  static int ZoneAt(float arrowX, float startX, float endX, int rateCount);

  void Show(bool isWin);
  void Close(bool isShowLoading);
  // What the buttons do (their listeners call these).
  void OnMoreReward();
  void OnNoThanks() { ClickAndClose(); }
  void OnReplay() { ClickAndClose(); }

  bool IsShowing() const;
  bool IsWin() const { return isWin; }
  float ArrowX() const;
  // The multiplier under the arrow now.
  int CurrentRateValue() const;

  engine::UiText* titleText = nullptr;
  engine::UiText* lostCoinText = nullptr;
  engine::UiText* lostEggText = nullptr;
  engine::UiText* lostCoinWithRateText = nullptr;
  std::vector<int> coinRates{2, 3, 5, 3, 2};
  float startPointX = -400.0f;
  float endPointX = 400.0f;
  engine::RectTransform* triangle = nullptr;
  engine::UiButton* moreRewardButton = nullptr;
  engine::SceneObject* videoIcon = nullptr;   // the x-reward button's video icon
  engine::SceneObject* rewardBar = nullptr;   // the bar with its zones, the arrow and the x-reward button
  engine::UiButton* noThankButton = nullptr;
  engine::UiButton* replayButton = nullptr;
  engine::SceneObject* botObj = nullptr;
  engine::SceneObject* mainWin = nullptr;
  engine::SceneObject* mainLose = nullptr;
  engine::SceneObject* halo = nullptr;
  engine::SceneObject* handGraphic = nullptr;
  float delayNothankButton = 2.5f;
  float triangleMoveDur = 0.9f;
  int lostCoin = 0;
  int currentRate = 0;

  // What this opening paid into the store, coins (with any x-reward) and eggs.
  int coinsPaid = 0;
  int eggsPaid = 0;
  // How many times the popup has opened.
  int shownCount = 0;

 protected:
  void OnCreate() override;

 private:
  void WinForm(int coins);
  void LoseForm(int coins);
  void UpdateMultiplier(int n);
  void StartArrow();
  void ClickAndClose();
  void PayMultiplied();
  // Every enemy back to its pool: the field is empty behind the popup.
  void ReturnEnemies();

  bool isFreeMoreReward = false;
  bool isWin = false;
  bool isClosing = false;
  bool isWaitingVideo = false;
  int shownWithRate_ = -1;
};

}  // namespace game
