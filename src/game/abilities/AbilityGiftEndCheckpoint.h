// The station popup between two checkpoints: two gift cards (a random boost
// and a health ability chosen by the train's hit points), the gun strip and
// the button that goes on to the next checkpoint.
//
//   Show(next) -> cards grow, button after delayShowNextCheckpoint
//     -> a card taken: the other re-priced (the coins changed)
//     -> both taken, or the button after one: transparent while the
//        station's upgrade scene applies the gifts -> NextCheckpoint
//     -> the button with nothing taken: NextCheckpoint at once
//
// Taken gifts are kept by the ability manager and applied during the crew's
// upgrade scene (Station::ShowStaffsUpgrade), which ends in NextCheckpoint.
// While it is open the top bar's coin counter is drawn above it (the screen
// manager's flag). The popup takes no presses while a card's video is under
// way or once the upgrade scene has begun, so no gift is paid or counted
// twice and the popup cannot be left with a reward still to come.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class UiButton;
}  // namespace engine

namespace game {

class AbilityGift;
class ChangeGunController;

class AbilityGiftEndCheckpoint : public engine::Component {
 public:
  static constexpr const char* kShowNextButtonTween = "ShowNextCheckpointButton";

  void Show(std::function<void()> nextCheckpointAction);
  void UpdateBuySuccess(AbilityGift& card);
  void NextCheckpoint();
  // The next-checkpoint button's press.
  void OnNextCheckpointPressed();

  bool IsShowing() const { return isShowing; }
  // Open, not yet in the upgrade scene, and no card's video under way.
  bool IsTakingPresses() const;
  bool IsUpgrading() const { return isUpgrading; }
  int BuyCount() const { return buyCount; }
  // The gifts taken since the scene began (the simulator's report).
  int GiftsTaken() const { return giftsTaken; }
  // How many times the popup was opened in this scene.
  int ShownCount() const { return shownCount; }

  // ---- set in the scene
  std::array<AbilityGift*, 2> abilityGifts{};
  engine::UiButton* nextCheckpointButton = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  float delayShowNextCheckpoint = 1.5f;
  ChangeGunController* changeGunController = nullptr;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void StartUpgrade();
  void SetCoinCounterOnTop(bool onTop) const;

  std::function<void()> nextCheckpointAction;
  int buyCount = 0;
  int giftCount = 0;
  int giftsTaken = 0;
  int shownCount = 0;
  bool isShowing = false;
  bool isUpgrading = false;
};

}  // namespace game
