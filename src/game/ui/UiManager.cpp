#include "game/ui/UiManager.h"

#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "game/rewards/RewardProcess.h"
#include "game/services/AdsManager.h"
#include "game/ui/GunShop.h"
#include "game/ui/Home.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/NoticePopup.h"
#include "game/ui/Revival.h"
#include "game/ui/SelectAbilityPopup.h"
#include "game/ui/TrainGunProcess.h"
#include "game/ui/WinPopup.h"

namespace game {

void UiManager::Launch() {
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

void UiManager::ShowCountdown() {
  ++countdownShown;
  // Real time: the game is frozen while the numbers count down.
  GetScene()
      .Tweens()
      .CreateSequence()
      .AppendInterval(countdownTime)
      .AppendCallback([] { GameManager::Instance().ContinueGame(); })
      .SetUnscaledTime()
      .SetTarget(&Object());
}

void UiManager::ShowRevivePopup() {
  ++revivePopupShown;
  if (revival != nullptr) {
    revival->Show();
  }
}

void UiManager::ShowWinLosePopup(bool isWin) {
  ++(isWin ? winPopupShown : losePopupShown);
  if (winPopup != nullptr) {
    winPopup->Show(isWin);
  }
}

void UiManager::ShowTrainGunProcess(const RewardProcess& step, int levelJustPassed) {
  if (trainGunProcess == nullptr) {
    ShowWinLosePopup(true);
    return;
  }
  trainGunProcess->ShowProcess(step, levelJustPassed);
}

void UiManager::ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                           std::function<void()> onClose) {
  if (noticePopup == nullptr) {
    // No popup to answer: the caller's screen is restored at once.
    if (onClose) {
      onClose();
    }
    return;
  }
  noticePopup->Show(title, message, button, std::move(onClose));
}

void UiManager::SetAdLoadingShown(bool shown) {
  if (adLoadingPanel != nullptr) {
    adLoadingPanel->SetActive(shown);
  }
}

void UiManager::ShowRate() {
  ++ratePromptShown;
  auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  if (services == nullptr) {
    return;
  }
  engine::InAppReview& review = services->GetInAppReview();
  review.RequestReviewFlow([&review](engine::ReviewErrorCode error, engine::ReviewFlow flow) {
    if (error == engine::ReviewErrorCode::NoError) {
      review.LaunchReviewFlow(flow, [](engine::ReviewErrorCode) {});
    }
  });
}

void UiManager::SetLevelText() { levelText = "Dungeon " + std::to_string(LevelManager::Instance().currentLevel); }

}  // namespace game

namespace game {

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
  gunShop->Object().SetActive(true);
  gunShop->Show();
}

bool UiManager::IsGunShopShown() const { return gunShop != nullptr && gunShop->IsShowing(); }

}  // namespace game
