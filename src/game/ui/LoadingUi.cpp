/*
 * Runs a loading as real-time routines and tweens behind a full-screen panel. Each way in cancels
 * the former loading, picks the first phase's length, sets up the level and starts LoadingRoutine,
 * which fills the bar in two phases and then hands over to home or to the level. At launch a
 * second routine waits for an advert and is stopped when the first phase ends. The length must be
 * set before ShowScreen, because the chase is timed from it.
 */
#include "game/ui/LoadingUi.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/SavedKeyName.h"
#include "game/core/SavedStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/flow/GunIdMigration.h"
#include "game/level/LevelManager.h"
#include "game/level/ParallaxManager.h"
#include "game/level/Station.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AppOpenAdsController.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/UiManager.h"
#include "game/util/ObjectPooling.h"

namespace game {

namespace {

constexpr int kLabelDots = 4;  // "Loading" then up to "Loading...."

void SetMasterVolume(engine::Scene& scene, float volume) {
  if (engine::AudioListener* listener = engine::AudioListener::Find(scene)) {
    listener->SetMasterVolume(volume);
  }
}

bool IsOnline(engine::Scene& scene) {
  auto* services = scene.FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true);
  // With no PlatformServices in the scene the game counts as online, so a launch after the first
  // opening then takes the longer first phase.
  return services == nullptr || services->GetReachability().IsReachable();
}

// The level set-up of a loading, in the level's own random stream.
void SetUpLevel() {
  if (GameSession* session = GameSession::InstanceIfAny()) {
    session->BeginLevelSetUp();
  }
  LevelManager::Instance().SetupNewLevel();
}

}  // namespace

bool LoadingUi::IsShowing() const { return panel != nullptr && panel->ActiveSelf(); }

void LoadingUi::ShowLoadingFirstTime() {
  CancelRunning();
  MigrateGunIds();
  const bool isFirstOpening = SavedStore::GetInt(SavedKeyName::FirstOpened, 0) == 0;
  firstLoadingTime = IsOnline(GetScene()) && !isFirstOpening ? defaultFirstLoadingTime : fastFirstLoadingTime;
  isPlayImmediate = false;
  AnalyticsEvents::Instance().PushEventAsync("LOADING_START");
  ShowScreen();
  SetUpLevel();
  StartRoutine(LoadingRoutine(/*isLaunch=*/true));
  // The handle is kept so that LoadingRoutine can stop the wait for an advert when the first phase
  // ends.
  delayShowOpenAds = StartRoutine(OpenAdRoutine());
}

void LoadingUi::ShowLoadingLevel(bool playImmediate) {
  CancelRunning();
  firstLoadingTime = fastFirstLoadingTime;
  SetUpLevel();
  isPlayImmediate = playImmediate;
  ShowScreen();
  // What the last level left flying or lying goes: numbers, bullets, seeds
  // (so no experience carries over into the next level). The set-up above
  // has removed the boss.
  if (ObjectPooling* pools = ObjectPooling::InstanceIfAny()) {
    pools->ReturnAllToPool();
  }
  if (engine::AudioListener* listener = engine::AudioListener::Find(GetScene())) {
    listener->FadeMasterVolume(0.0f, kVolumeFadeSeconds).SetUnscaledTime().SetTarget(&Object());
  }
  StartRoutine(LoadingRoutine(/*isLaunch=*/false));
}

void LoadingUi::CancelRunning() {
  StopAllRoutines();
  delayShowOpenAds = {};
  // The bar, chase and volume tweens all name this object as their target, which is how one Kill
  // reaches them. A cancelled loading never gets to restore the volume, so the loading that
  // replaces it has to.
  GetScene().Tweens().Kill(Object());
}

void LoadingUi::ShowScreen() {
  // Set before LabelRoutine starts, since that routine ends as soon as it finds this false at zero
  // dots.
  isLoading = true;
  SetFill(0.0f);
  StartChase();
  if (panel != nullptr) {
    panel->SetActive(true);
  }
  StartRoutine(LabelRoutine());
}

void LoadingUi::SetFill(float fill) {
  // Remembered apart from the image because FillTo starts from it: the second phase goes on from
  // where the first left the bar.
  fill_ = fill;
  if (processFillImg != nullptr) {
    processFillImg->SetFillAmount(fill);
  }
}

void LoadingUi::FillTo(float target, float seconds) {
  GetScene()
      .Tweens()
      .FloatValue(fill_, target, seconds, [this](float v) { SetFill(v); })
      .SetEase(engine::Ease::Linear)
      .SetUnscaledTime()
      .SetTarget(&Object());
}

void LoadingUi::StartChase() {
  // Must outlast the bar, which takes firstLoadingTime + lastLoadingTime. With the default 3 s
  // first phase the chase runs 3.6 s and the bar 3.5 s; that holds while twice fadingTime exceeds
  // lastLoadingTime.
  const float duration = firstLoadingTime + 2.0f * fadingTime;
  engine::TweenManager& tweens = GetScene().Tweens();
  const std::pair<engine::RectTransform*, std::pair<float, float>> runners[] = {
      {impostor, {kImpostorStartX, kImpostorEndX}}, {spider, {kSpiderStartX, kSpiderEndX}}};
  for (const auto& [runner, xs] : runners) {
    if (runner == nullptr) {
      continue;
    }
    engine::RectTransform* figure = runner;
    // Copied because the tween's callback outlives this loop. At 200 units the impostor runs from
    // -300 to 580 and the spider from -480 to 260, so the gap between them grows from 180 to 320.
    const float unit = chaseUnit;
    const float y = figure->AnchoredPosition().y;
    figure->SetAnchoredPosition({xs.first * unit, y});
    tweens.FloatValue(xs.first, xs.second, duration, [figure, unit, y](float x) { figure->SetAnchoredPosition({x * unit, y}); })
        .SetEase(engine::Ease::Linear)
        .SetUnscaledTime()
        .SetTarget(&Object());
  }
}

void LoadingUi::SetLabel(int dots) {
  label_.assign("Loading");
  label_.append(static_cast<std::size_t>(dots), '.');
  if (loadingText != nullptr) {
    loadingText->SetText(label_);
  }
}

engine::Routine LoadingUi::LabelRoutine() {
  // Counts 0 to 4 dots and wraps, one round taking 0.75 s. The end is checked only at zero dots,
  // so the label finishes its round after isLoading drops.
  for (int dots = 0;; dots = (dots + 1) % (kLabelDots + 1)) {
    if (dots == 0 && !isLoading) {
      co_return;
    }
    SetLabel(dots);
    co_await engine::WaitRealSeconds{kLabelStepSeconds};
  }
}

engine::Routine LoadingUi::OpenAdRoutine() {
  // The advert is held back for the first half of the first phase, 1.5 s of 3 s, and then polled
  // each frame until it is available or LoadingRoutine stops this routine.
  co_await engine::WaitRealSeconds{firstLoadingTime * 0.5};
  AppOpenAdsController* openAds = AppOpenAdsController::InstanceIfAny();
  if (openAds == nullptr) {
    co_return;
  }
  while (!openAds->IsAppOpenAdAvailable()) {
    co_await engine::NextFrame{};
  }
  // Cleared before the advert is requested, so LoadingRoutine no longer sees a wait to stop.
  delayShowOpenAds = {};
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->CheckAndShowOpenAds(OpenAdType::OpenApp);
  }
}

engine::Routine LoadingUi::LoadingRoutine(bool isLaunch) {
  FillTo(0.9f, firstLoadingTime);
  co_await engine::WaitRealSeconds{firstLoadingTime};
  // Second phase: the launch's advert has had its chance.
  if (delayShowOpenAds) {
    StopRoutine(delayShowOpenAds);
    delayShowOpenAds = {};
  }
  ParallaxManager::Instance().StopMove();
  FillTo(1.0f, lastLoadingTime);
  co_await engine::WaitRealSeconds{lastLoadingTime};
  // The switch to home happens while the panel still covers the screen, so the player doesn't see
  // it.
  if (!isPlayImmediate) {
    UiManager::Instance().ChangeInGameToHome();
  }
  isLoading = false;
  if (isLaunch) {
    isFirstTimeLoaded = true;
    AnalyticsEvents::Instance().PushEvent("LOADING_END");
    if (RemoteConfig* remote = RemoteConfig::InstanceIfAny()) {
      GameManager::Instance().SetUpChangeGunCooldown(remote->ChangeGunCooldown());
    }
  }
  co_await engine::WaitRealSeconds{kHandOverDelay};
  // The 0.5 s fade is over by now and can't pull the volume down again: even the shortest phases
  // the scene data accepts, 0.05 s each, plus the 0.7 s delay make 0.8 s.
  SetMasterVolume(GetScene(), 1.0f);
  if (isLaunch) {
    HandOverLaunch();
  } else {
    HandOverLevel();
  }
}

void LoadingUi::HandOverLaunch() {
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->LoadAds();
  }
  LevelManager& level = LevelManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  // Only level 1 with the tutorial not yet shown counts as a new player. Level 3 with the flag
  // still 0 takes this branch and has the flag saved as 1.
  if (level.currentLevel != 1 || SavedStore::GetInt(SavedKeyName::TutorialShowed, 0) != 0) {
    if (level.station != nullptr) {
      level.station->ShowStaffImmediate();
    }
    // A player past the first level no longer needs the tutorial.
    if (SavedStore::GetInt(SavedKeyName::TutorialShowed, 0) == 0) {
      SavedStore::SetInt(SavedKeyName::TutorialShowed, 1);
    }
    if (sound != nullptr) {
      sound->InitSound(true);
    }
  } else {
    // A new player goes straight into the first level, where the tutorial waits.
    if (sound != nullptr) {
      sound->InitSound(false);
    }
    UiManager::Instance().ChangeHomeToInGame();
    level.StartLevel();
  }
  // Hidden last, so the crew or the started level is already in place when the screen clears.
  if (panel != nullptr) {
    panel->SetActive(false);
  }
}

void LoadingUi::HandOverLevel() {
  if (panel != nullptr) {
    panel->SetActive(false);
  }
  LevelManager& level = LevelManager::Instance();
  // Playing at once skips the banner, the home music and the crew below, which belong to the home
  // screen.
  if (isPlayImmediate) {
    level.StartLevel();
    return;
  }
  if (AdsManager* ads = AdsManager::InstanceIfAny()) {
    ads->ShowBanner();
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->ChangeInGameToHome();
  }
  if (level.station != nullptr) {
    level.station->ShowStaffImmediate();
  }
}

}  // namespace game
