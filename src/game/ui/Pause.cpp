/*
 * Drives the pause popup's two ways out: back to play through the countdown, or home through a
 * confirm popup and the loading screen. Both button handlers ignore a press once the popup is
 * hidden, so a repeated press can't start a second countdown or confirm.
 */
#include "game/ui/Pause.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "game/audio/SoundManager.h"
#include "game/combat/EnemyPooling.h"
#include "game/core/EventID.h"
#include "game/core/GameEventBus.h"
#include "game/level/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/InterAdType.h"
#include "game/ui/AbilityListUI.h"
#include "game/ui/LoadingUi.h"
#include "game/ui/UiManager.h"

namespace game {

void Pause::OnCreate() {
  if (continueButton != nullptr) {
    continueButton->AddListener([this] { OnContinue(); });
  }
  if (exitLevelButton != nullptr) {
    exitLevelButton->AddListener([this] { OnExitLevel(); });
  }
}

void Pause::Show() {
  Object().SetActive(true);
  if (abilityList != nullptr) {
    abilityList->Show();
  }
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->ShowBanner();
  }
}

void Pause::Hide() {
  if (abilityList != nullptr) {
    abilityList->Hide();
  }
  Object().SetActive(false);
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->VisibleBanner();
  }
}

void Pause::OnContinue() {
  if (!IsShowing()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->CheckAndShowInterstitial(InterAdType::ContinueGame);
  }
  Hide();
  UiManager::Instance().ShowCountdown();
}

void Pause::OnExitLevel() {
  if (!IsShowing()) {
    return;
  }
  PlaySound(SingleSoundFx::Tap);
  Hide();
  // The popup is already hidden here, so cancelling goes through Show, which also brings back the
  // ability list and the banner.
  UiManager::Instance().ShowConfirmExitLevel([this] { ExitLevel(); }, [this] { Show(); });
}

void Pause::ExitLevel() {
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->CheckAndShowInterstitial(InterAdType::ExitGame);
  }
  GameEventBus::Instance().PostEvent(this, EventID::StopShoot);
  engine::Scene& scene = GetScene();
  // Must come before ShowLoadingLevel, which starts its own bar, chase and volume tweens; killing
  // everything afterwards would leave the bar stuck at 0.
  scene.Tweens().KillAll();
  scene.GetTime().SetTimeScale(1.0f);
  UiManager& ui = UiManager::Instance();
  // The false makes this loading end on the home screen instead of starting the level.
  if (ui.loadingUi != nullptr) {
    ui.loadingUi->ShowLoadingLevel(false);
  }
  if (EnemyPooling* enemies = EnemyPooling::Instance()) {
    enemies->ReturnAllToPool();
  }
  LevelManager::Instance().ChangeToHome();
}

}  // namespace game
