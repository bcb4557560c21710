/*
 * Runs the station popup from opening to the action that resumes the level. Show resets the state
 * of one opening, fills the cards and schedules the next button. Purchases come back through
 * UpdateBuySuccess and the button through OnNextCheckpointPressed; both can start the upgrade, and
 * NextCheckpoint closes the popup and runs the stored action. isShowing and isUpgrading decide
 * whether presses count.
 */
#include "game/abilities/AbilityGiftEndCheckpoint.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/abilities/AbilityGift.h"
#include "game/audio/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/level/Station.h"
#include "game/services/AdsManager.h"
#include "game/ui/ChangeGunController.h"
#include "game/ui/UiManager.h"

namespace game {

void AbilityGiftEndCheckpoint::OnCreate() {
  if (canvasGroup == nullptr) {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
  }
}

bool AbilityGiftEndCheckpoint::IsTakingPresses() const {
  if (!isShowing || isUpgrading) {
    return false;
  }
  // Reads the cards' purchase flag rather than IsReady, which calls back into this method and
  // would never end.
  for (const AbilityGift* card : abilityGifts) {
    if (card != nullptr && card->IsPurchaseUnderWay()) {
      return false;
    }
  }
  return true;
}

void AbilityGiftEndCheckpoint::Show(std::function<void()> action) {
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->ShowBanner();
  }
  // Looked up here too, in case the popup is shown before its creation hook has run.
  if (canvasGroup == nullptr) {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
  }
  nextCheckpointAction = std::move(action);
  buyCount = 0;
  ++shownCount;
  isUpgrading = false;
  isShowing = true;
  Object().SetActive(true);
  if (canvasGroup != nullptr) {
    canvasGroup->SetAlpha(1.0f);
  }
  SetCoinCounterOnTop(true);

  // Counts cards that really got a gift, not slots. If one group is empty the count is 1, and a
  // single purchase then completes the popup.
  giftCount = 0;
  AbilitesSystem* abilities = AbilitesSystem::InstanceIfAny();
  // Matched to abilityGifts by index, so both arrays must keep the same length.
  constexpr AbilityGenType kGroups[2] = {AbilityGenType::Boosts, AbilityGenType::Healths};
  for (std::size_t i = 0; i < abilityGifts.size(); ++i) {
    AbilityGift* card = abilityGifts[i];
    if (card == nullptr) {
      continue;
    }
    const Ability* gift = abilities != nullptr ? abilities->GetRandomAbilityBy(kGroups[i]) : nullptr;
    if (gift == nullptr || gift->name.empty()) {
      // A catalogue without the group: no card rather than a card for nothing.
      card->Object().SetActive(false);
      continue;
    }
    card->SetUp(*gift);
    ++giftCount;
  }

  engine::TweenManager& tweens = GetScene().Tweens();
  // Stops a delay left from an earlier opening, which would otherwise show the button too soon in
  // this one.
  tweens.Kill(kShowNextButtonTween);
  if (nextCheckpointButton != nullptr) {
    nextCheckpointButton->Object().SetActive(false);
    tweens.CreateSequence()
        .AppendInterval(delayShowNextCheckpoint)
        .AppendCallback([this] {
          // The popup may have closed during the delay.
          if (!isShowing || nextCheckpointButton == nullptr) {
            return;
          }
          nextCheckpointButton->RemoveAllListeners();
          nextCheckpointButton->AddListener([this] { OnNextCheckpointPressed(); });
          nextCheckpointButton->Object().SetActive(true);
        })
        .SetId(kShowNextButtonTween)
        .SetTarget(&Object());
  }
  if (changeGunController != nullptr) {
    changeGunController->Show();
  }
}

void AbilityGiftEndCheckpoint::UpdateBuySuccess(AbilityGift& card) {
  ++buyCount;
  ++giftsTaken;
  // With two gifts, the first purchase (1 of 2) goes on to re-price the other card and the second
  // (2 of 2) starts the upgrade.
  if (buyCount >= giftCount) {
    StartUpgrade();
    return;
  }
  card.Object().SetActive(false);
  for (AbilityGift* other : abilityGifts) {
    if (other != nullptr && other->Object().ActiveSelf()) {
      other->UpdatePrice();
    }
  }
}

void AbilityGiftEndCheckpoint::OnNextCheckpointPressed() {
  if (!IsTakingPresses()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  if (buyCount <= 0) {
    NextCheckpoint();
  } else {
    StartUpgrade();
  }
}

// Alpha 0 hides the popup while its object stays active, so OnDisable, and with it the coin
// counter's return, waits until NextCheckpoint.
void AbilityGiftEndCheckpoint::StartUpgrade() {
  isUpgrading = true;
  if (canvasGroup != nullptr) {
    canvasGroup->SetAlpha(0.0f);
  }
  LevelManager* level = LevelManager::InstanceIfAny();
  if (level != nullptr && level->station != nullptr) {
    // Applies the gifts midway and ends in NextCheckpoint.
    level->station->ShowStaffsUpgrade();
    return;
  }
  // No station in this scene: the gifts still count, then the level goes on.
  if (AbilitesSystem* abilities = AbilitesSystem::InstanceIfAny()) {
    abilities->UpdateChooseAbilityGift();
  }
  NextCheckpoint();
}

void AbilityGiftEndCheckpoint::NextCheckpoint() {
  // A second call for the same opening stops here, so the action runs at most once for each Show.
  if (!isShowing) {
    return;
  }
  isShowing = false;
  isUpgrading = false;
  GetScene().Tweens().Kill(kShowNextButtonTween);
  // Hidden before the action runs: done afterwards, this would close a popup that the action had
  // just reopened.
  Object().SetActive(false);
  // Moved out first: the action may open the popup again.
  auto action = std::move(nextCheckpointAction);
  nextCheckpointAction = nullptr;
  if (action) {
    action();
  }
  // isShowing is true again if the action called Show; the new opening's alpha and button must
  // then be left alone.
  if (!isShowing) {
    if (canvasGroup != nullptr) {
      canvasGroup->SetAlpha(1.0f);
    }
    if (nextCheckpointButton != nullptr) {
      nextCheckpointButton->Object().SetActive(false);
    }
  }
}

// Hangs on the disabling itself, so the coin counter's flag is dropped whichever path turns the
// object off.
void AbilityGiftEndCheckpoint::OnDisable() {
  SetCoinCounterOnTop(false);
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->VisibleBanner();
  }
}

void AbilityGiftEndCheckpoint::SetCoinCounterOnTop(bool onTop) const {
  if (UiManager* ui = UiManager::InstanceIfAny()) {
    ui->SetCoinCounterOnTop(onTop);
  }
}

}  // namespace game
