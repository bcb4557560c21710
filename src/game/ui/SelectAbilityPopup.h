// The ability choice popup: the three-reel slot machine opened for the
// start-of-level roll and once per train level gained at a wave's end.
//
// Show writes the title and the instruction lines and asks the ability
// manager for a new offer, which loads and spins the reels; the popup shows
// nothing of the offer itself. A choice is a tap on a reel's choose button,
// armed when that reel stops and switched on when the last one has stopped;
// claim-all (shown at the same moment) takes all three after a rewarded
// video. The popup is hidden by Close (the level goes on) or CloseOnly.
// Each opening also rebuilds the gun strip (changeGunController), so it
// starts with the equipped gun.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class AbilityController;
class ChangeGunController;

class SelectAbilityPopup : public engine::Component {
 public:
  static constexpr const char* kStartTitle = "Select a starting Ability!";
  static constexpr const char* kLevelUpTitle = "You reach level {0} in this race!";
  static constexpr const char* kRemainingPrefix = "Abilities Remaining: ";
  static constexpr const char* kShowClaimButtonTween = "ShowClaimButton";

  // isStartSelect: the start-of-level roll; levelTrainIncreased: rolls still waiting after this one.
  void Show(bool isStartSelect, int levelTrainIncreased);
  // Resumes the travel, then hides.
  void Close();
  // Hides without resuming anything.
  void CloseOnly();
  // The last reel has stopped: claim-all fades in.
  void ShowClaimAllButton();

  bool IsShowing() const { return isShowing; }
  bool IsStartSelect() const { return isStartSelect; }
  int Remaining() const { return remaining; }
  // How many times the popup was opened in this scene.
  int ShownCount() const { return shownCount; }

  // Taps reel i's choose button, as a player's tap does: nothing while the
  // buttons are off. Returns whether the tap took an ability.
  bool Choose(int reel = 0);

  // ---- set in the scene
  engine::UiText* title = nullptr;
  engine::UiText* abilityRemainingText = nullptr;
  engine::SceneObject* selectAbilityTextObj = nullptr;
  engine::UiButton* claimAllButton = nullptr;
  ChangeGunController* changeGunController = nullptr;
  // The reels, left to right (the ability manager's scrollers).
  std::array<AbilityController*, 3> scrollers{};
  float claimAllShowTime = 0.3f;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void BindClaimAll();
  // The reels have stopped and neither a reel nor claim-all has been taken yet.
  bool IsChoiceOpen() const;
  void Claim();
  void Hide();

  bool isShowing = false;
  bool isStartSelect = false;
  bool isClaimAllBound = false;
  int remaining = 0;
  int shownCount = 0;
};

}  // namespace game
