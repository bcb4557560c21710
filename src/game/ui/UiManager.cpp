/*
 * Passes requests for screens and popups on to the objects wired into its pointer fields, and
 * keeps the barrier flag, the open counters and the level text. Those pointers may be null, and a
 * missing target is skipped. Where the flow would otherwise stop, a fallback runs instead: the
 * countdown resumes the game, the reward bar gives way to the win popup, a notice calls onClose
 * and the exit question counts as cancelled. The counters rise before the null checks, so they
 * count requests even when nothing could be shown.
 */
#include "game/ui/UiManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UiText.h"
#include "game/abilities/AbilitesSystem.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/rewards/RewardProcess.h"
#include "game/services/AdsManager.h"
#include "game/ui/AbilityListUI.h"
#include "game/ui/ChangeGunController.h"
#include "game/ui/CountdownPause.h"
#include "game/ui/GunShop.h"
#include "game/ui/Home.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/Pause.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupMessages.h"
#include "game/ui/Revival.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TopUI.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/UnitUi.h"
#include "game/ui/WinPopup.h"

namespace game {

// Each step checks for its own object, so a missing shop, list or ad manager skips only that step
// and the loading screen still opens last.
void UiManager::Launch() {
  ChangeGunController::ForEachStrip([](ChangeGunController& strip) { strip.Prepare(); });
  if (gunShop != nullptr) {
    gunShop->Prepare();
  }
  // The pause screen's list: an item for every ability the catalogue holds.
  const AbilitesSystem* abilities = AbilitesSystem::InstanceIfAny();
  // The catalogue's size decides how many items are made, so without an abilities instance the
  // list is left alone.
  if (pausePopup != nullptr && pausePopup->abilityList != nullptr && abilities != nullptr) {
    pausePopup->abilityList->PreCreate(static_cast<int>(abilities->registry.abilitiesPossible.size()));
  }
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->LoadOpenAds();
  }
  if (loadingUi != nullptr) {
    loadingUi->ShowLoadingFirstTime();
  }
}

void UiManager::ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased) {
  GameManager::Instance().PauseAll();
  if (selectAbilityPopup != nullptr) {
    selectAbilityPopup->Show(isStartSelect, levelTrainIncreased);
  }
}

void UiManager::ShowBarrier() {
  // Kept apart from the object's active state, so IsBarrierShown answers even when no barrier is
  // wired.
  isBarrierShown_ = true;
  if (barrier != nullptr) {
    barrier->SetActive(true);
  }
}

void UiManager::DisableBarrier() {
  isBarrierShown_ = false;
  if (barrier != nullptr) {
    barrier->SetActive(false);
  }
}

void UiManager::ShowPausePopup() {
  ++pausePopupShown;
  if (pausePopup != nullptr) {
    pausePopup->Show();
  }
}

void UiManager::ShowCountdown() {
  ++countdownShown;
  if (countdownPause == nullptr) {
    // No countdown to show: play goes on at once rather than never.
    engine::Log::Warn("ui: no countdown in the scene; the game resumes at once");
    GameManager::Instance().ContinueGame();
    return;
  }
  countdownPause->Show();
}

void UiManager::ShowRevivePopup() {
  ++revivePopupShown;
  PlaySound(SingleSoundFx::RevivePopup);
  if (revival != nullptr) {
    revival->Show();
  }
}

void UiManager::ShowWinLosePopup(bool isWin) {
  // The conditional yields the counter itself, not a copy, so the increment lands on exactly one
  // of the two fields.
  ++(isWin ? winPopupShown : losePopupShown);
  if (winPopup != nullptr) {
    winPopup->Show(isWin);
  }
}

void UiManager::ShowTrainGunProcess(const RewardProcess& step, int levelJustPassed) {
  if (trainGunProcess == nullptr) {
    // True is passed because this step belongs to a won level.
    ShowWinLosePopup(true);
    return;
  }
  trainGunProcess->ShowProcess(step, levelJustPassed);
}

void UiManager::ShowNotice(std::string_view title, std::string_view message, std::string_view button,
                           std::function<void()> onClose) {
  if (confirmPopup == nullptr) {
    // No popup to answer: the caller's screen is restored at once.
    if (onClose) {
      onClose();
    }
    return;
  }
  confirmPopup->ShowConfirmToClose(title, message, button, std::move(onClose));
}

void UiManager::ShowConfirmExitLevel(std::function<void()> exitLevelAction,
                                     std::function<void()> cancelExitLevelAction) {
  if (confirmPopup == nullptr) {
    if (cancelExitLevelAction) {
      cancelExitLevelAction();  // nothing to confirm with: the level is not left
    }
    return;
  }
  // Both actions have the same type, so the compiler would not notice them swapped: exit goes
  // first and cancel second, like the two labels before them.
  confirmPopup->ShowConfirmWithAction("Exit Level", PopupMessages::ExitGameContent, "Exit level", "Cancel",
                                      std::move(exitLevelAction), std::move(cancelExitLevelAction));
}

void UiManager::SetAdLoadingShown(bool shown) {
  if (adLoadingPanel != nullptr) {
    adLoadingPanel->SetActive(shown);
  }
}

void UiManager::ShowRate() {
  ++ratePromptShown;
  PlaySound(SingleSoundFx::Tap);
  auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  if (services == nullptr) {
    return;
  }
  engine::InAppReview& review = services->GetInAppReview();
  // The callback holds review by reference, so the services object has to live until the answer
  // arrives. A failed request ends quietly, and the result of the launch is dropped too.
  review.RequestReviewFlow([&review](engine::ReviewErrorCode error, engine::ReviewFlow flow) {
    if (error == engine::ReviewErrorCode::NoError) {
      review.LaunchReviewFlow(flow, [](engine::ReviewErrorCode) {});
    }
  });
}

void UiManager::SetLevelText() {
  // Stored even when there is no home page to show it; level 7 gives "Dungeon 7".
  levelText = "Dungeon " + std::to_string(LevelManager::Instance().currentLevel);
  if (homePage != nullptr && homePage->levelText != nullptr) {
    homePage->levelText->SetText(levelText);
  }
}

void UiManager::ChangeHomeToInGame() {
  if (homePage != nullptr) {
    homePage->Object().SetActive(false);
  }
  if (inGamePopup != nullptr) {
    inGamePopup->SetActive(true);
  }
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->VisibleBanner();
  }
}

void UiManager::ChangeInGameToHome() {
  if (homePage != nullptr) {
    homePage->Object().SetActive(true);
  }
  if (inGamePopup != nullptr) {
    inGamePopup->SetActive(false);
  }
}

bool UiManager::IsHomeShown() const { return homePage != nullptr && homePage->Object().ActiveInScene(); }

void UiManager::ShowGunShop() {
  if (gunShop == nullptr) {
    return;
  }
  // The shop is made active before Show is called on it, so it fills itself while already switched
  // on.
  gunShop->Object().SetActive(true);
  // The balances read above the shop while it is open (GunShop::Close lowers them).
  if (topUi != nullptr) {
    topUi->SetUpperOrDownBothCoinAndEgg(true);
  }
  gunShop->Show();
}

bool UiManager::IsGunShopShown() const { return gunShop != nullptr && gunShop->IsShowing(); }

void UiManager::SetCoinCounterOnTop(bool onTop) {
  // Moves the coin counter alone, whereas ShowGunShop lifts coins and eggs together.
  if (topUi != nullptr && topUi->coinUnit != nullptr) {
    topUi->coinUnit->SetUpperOrDown(onTop);
  }
}

bool UiManager::IsCoinCounterOnTop() const {
  // Read back from the counter's current draw order rather than from a flag here; with no top bar
  // or coin counter the answer is false.
  return topUi != nullptr && topUi->coinUnit != nullptr && topUi->coinUnit->IsUpper();
}

}  // namespace game
