/*
 * Opens the choice popup, decides whether its offer may still be taken, and pays out claim-all.
 * Show sets the flags and texts first and asks the ability manager for the offer last. Whether a
 * choice is open is not stored: IsChoiceOpen works it out from the reels when asked. Claim-all
 * passes that test twice, at the tap and again when the video's reward arrives, since the offer
 * may have been used up in between.
 */
#include "game/ui/SelectAbilityPopup.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/AbilityController.h"
#include "game/ui/ChangeGunController.h"

namespace game {

namespace {

constexpr float kRemainingPunch = 0.2f;
constexpr float kRemainingPunchTime = 0.2f;

}  // namespace

void SelectAbilityPopup::OnCreate() { BindClaimAll(); }

// Called from OnCreate and again from Show. The flag keeps it to one listener, as a second would
// ask for the video twice on one tap. While the button is unset the flag stays false, so a later
// Show can still bind it.
void SelectAbilityPopup::BindClaimAll() {
  if (isClaimAllBound || claimAllButton == nullptr) {
    return;
  }
  isClaimAllBound = true;
  claimAllButton->AddListener([this] {
    // The button stays on screen through the short wait after a single
    // choice: a tap then must not take the three on top of it.
    if (!IsChoiceOpen()) {
      return;
    }
    // No failure action: a refused video leaves the offer as it was.
    AdsManager::Instance().CheckAndShowVideoReward([this] { Claim(); });
  });
}

// Inactive reels are skipped, while one active reel that still spins, or whose choose button is
// off, closes the choice. With two reels stopped and armed and the third inactive the result is
// true; with no active reel it is false.
bool SelectAbilityPopup::IsChoiceOpen() const {
  if (!isShowing) {
    return false;
  }
  bool isAnyReel = false;
  for (const AbilityController* reel : scrollers) {
    if (reel == nullptr || !reel->Object().ActiveSelf()) {
      continue;
    }
    isAnyReel = true;
    const engine::UiButton* button = reel->selectAbilityRepresentButton;
    if (!reel->IsStopped() || (button != nullptr && !button->IsInteractable())) {
      return false;
    }
  }
  return isAnyReel;
}

void SelectAbilityPopup::Claim() {
  // The reward arrives when the video closes; a reel taken meanwhile has used up the roll.
  if (!IsChoiceOpen()) {
    return;
  }
  if (claimAllButton != nullptr) {
    claimAllButton->Object().SetActive(false);
  }
  AnalyticsEvents::Instance().PushEventVersionAndLevel("LV_CLAIM_ALL_",
                                                       "_" + LevelManager::Instance().CurrentCPWaveTurn());
  AbilitesSystem::Instance().ClaimAllAbility();
}

void SelectAbilityPopup::Show(bool isStart, int levelTrainIncreased) {
  engine::Scene& scene = GetScene();
  // A fade left from the previous opening would go on driving the button's alpha.
  scene.Tweens().Kill(kShowClaimButtonTween);
  if (claimAllButton != nullptr) {
    claimAllButton->Object().SetActive(false);
  }
  isShowing = true;
  Object().SetActive(true);
  BindClaimAll();
  AdsManager::Instance().ShowBanner();
  isStartSelect = isStart;
  remaining = levelTrainIncreased;
  ++shownCount;

  if (title != nullptr) {
    if (isStart) {
      title->SetText(kStartTitle);
    } else {
      // fmt::runtime turns off the compile-time check of the format, so a placeholder in
      // kLevelUpTitle that doesn't match the one argument shows up only at run time.
      title->SetTextFormatted(fmt::runtime(kLevelUpTitle), GameManager::Instance().currentTrainLevel);
    }
  }
  if (selectAbilityTextObj != nullptr) {
    selectAbilityTextObj->SetActive(!isStart);
  }
  if (abilityRemainingText != nullptr) {
    // With 2 rolls waiting the line reads "Abilities Remaining: 2"; at 0, or on the starting roll,
    // it is hidden.
    const bool isShown = !isStart && levelTrainIncreased > 0;
    engine::SceneObject& line = abilityRemainingText->Object();
    line.SetActive(isShown);
    if (isShown) {
      abilityRemainingText->SetTextFormatted("{}{}", kRemainingPrefix, levelTrainIncreased);
      // A pulse cut short by the next roll would leave the line at its mid-pulse size.
      scene.Tweens().Kill(line);
      line.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      scene.Tweens().PunchScale(line.GetTransform(), {kRemainingPunch, kRemainingPunch, kRemainingPunch},
                                kRemainingPunchTime);
    }
  }
  if (changeGunController != nullptr) {
    changeGunController->Show();
  }
  AbilitesSystem::Instance().SetupDataScrollers(isStart);
}

void SelectAbilityPopup::ShowClaimAllButton() {
  if (claimAllButton == nullptr) {
    return;
  }
  engine::SceneObject& button = claimAllButton->Object();
  button.SetActive(true);
  // Alpha starts at 0 so that the fade has somewhere to come from; without a CanvasGroup the
  // button simply appears at once.
  if (auto* group = button.GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(0.0f);
    engine::UiTweens::Fade(GetScene().Tweens(), *group, 1.0f, claimAllShowTime).SetId(kShowClaimButtonTween);
  }
}

// The range is tested before the index is used: with three reels, 3 is refused. A hidden popup or
// a missing reel or button also gives false; otherwise the button's own Click decides.
bool SelectAbilityPopup::Choose(int reel) {
  if (reel < 0 || reel >= static_cast<int>(scrollers.size())) {
    return false;
  }
  AbilityController* controller = scrollers[static_cast<std::size_t>(reel)];
  if (!IsShowing() || controller == nullptr || controller->selectAbilityRepresentButton == nullptr) {
    return false;
  }
  return controller->selectAbilityRepresentButton->Click();
}

void SelectAbilityPopup::Close() {
  GameManager::Instance().ContinueAll();
  Hide();
}

void SelectAbilityPopup::CloseOnly() { Hide(); }

void SelectAbilityPopup::Hide() {
  // Cleared so that a video reward arriving after the popup has closed is dropped by Claim.
  isShowing = false;
  Object().SetActive(false);
}

void SelectAbilityPopup::OnDisable() {
  // InstanceIfAny may give null, so the popup can be disabled when there is no ads manager.
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->VisibleBanner();
  }
}

}  // namespace game
