/*
 * Builds a level's scene, connects the run's services to it and takes it to the home screen or
 * into the fight; it also pauses the scene while an advert holds the screen. SetUpLevel builds the
 * scene first, because the platform services and managers it configures come from the references
 * the build returns, and sets the level up last. StartLevel adds the press of play to that path.
 */
#include "app/LevelStart.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/platform/PlatformServices.h"
#include "game/flow/GameData.h"
#include "game/level/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/Home.h"
#include "game/ui/UiManager.h"
#include "engine/ui/UiButton.h"

namespace app {

game::LevelScene SetUpLevel(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                            RunServices& services, const engine::AudioClipLibrary* clips,
                            engine::AudioBackend* audioBackend) {
  game::LevelScene refs = game::BuildLevelScene(scene, store, data, clips, audioBackend);
  engine::PlatformServices& platform = *refs.platformServices;
  if (!services.remoteConfig.empty()) {
    std::string error;
    // A client that cannot be created leaves the scene's own service in place: the error is logged
    // and the set-up goes on.
    if (auto client = engine::HttpRemoteConfigClient::Create(services.remoteConfig, error)) {
      platform.Set(std::move(client));
    } else {
      engine::Log::Error("{}; the level runs on the stored remote values", error);
    }
  }
  if (services.analytics != nullptr) {
    platform.Use(services.analytics);
  }
  // With ads off both getters return null, and the casts pass that null on as the interface
  // pointer.
  platform.Use(static_cast<engine::AdMediation*>(services.AdNetwork()));
  platform.Use(static_cast<engine::AppOpenAds*>(services.AppOpenNetwork()));
  platform.Use(&services.Notifications());

  game::AdsManager& ads = *refs.adsManager;
  ads.Setup(data.services.adsUnitInfo, &services.AdsSession());
  ads.isNotShowAds = services.Mode() == AdsMode::Off;

  // Before the level is set up: its first roll and the change-gun buttons read them.
  game::AnalyticsEvents::Instance().ReadStoredRemoteValues();
  // The flag is kept with the run's services, so a later scene set up with the same services skips
  // the launch adverts.
  if (!services.isLaunched) {
    services.isLaunched = true;
    game::AnalyticsEvents::Instance().PushEventAsync("LOADING_START");
    ads.LoadOpenAds();
    ads.LoadAds();
    ads.ShowOpenAdWhenLoaded();
    game::AnalyticsEvents::Instance().PushEvent("LOADING_END");
  }
  refs.levelManager->SetupNewLevel();
  refs.uiManager->ChangeInGameToHome();
  return refs;
}

bool PressPlay(const game::LevelScene& refs) {
  return refs.home != nullptr && refs.home->playButton != nullptr && refs.home->playButton->Click();
}

game::LevelScene StartLevel(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                            RunServices& services, const engine::AudioClipLibrary* clips,
                            engine::AudioBackend* audioBackend) {
  game::LevelScene refs = SetUpLevel(scene, store, data, services, clips, audioBackend);
  // Without a home screen, or when the button does not take the click, the level manager is told
  // to start directly.
  if (!PressPlay(refs)) {
    refs.levelManager->StartLevel();
  }
  return refs;
}

void FollowAdCard(engine::Scene& scene, RunServices& services) {
  const engine::LocalAdNetwork* network = services.AdNetwork();
  // From the moment an ad is asked for: it comes up on the next pump, and
  // nothing may be pressed behind it in between.
  const bool isCardUp = network != nullptr && network->IsScreenTaken();
  // Acts on a change alone: a card up from frame 10 to frame 40 sends one pause at 10 and one
  // resume at 41.
  if (isCardUp != services.isPausedForAd) {
    services.isPausedForAd = isCardUp;
    scene.SendApplicationPause(isCardUp);
  }
}

}  // namespace app
