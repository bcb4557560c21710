#include "app/GameStart.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpRemoteConfigClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UiButton.h"
#include "game/flow/GameData.h"
#include "game/flow/GameSession.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/Home.h"
#include "game/ui/UiManager.h"

namespace app {

game::LevelScene StartGame(engine::Scene& scene, engine::KeyValueStore& store, const game::GameData& data,
                           RunServices& services, const engine::AudioClipLibrary* clips,
                           engine::AudioBackend* audioBackend) {
  game::LevelScene refs = game::BuildLevelScene(scene, store, data, clips, audioBackend);
  engine::PlatformServices& platform = *refs.platformServices;
  if (!services.remoteConfig.empty()) {
    std::string error;
    if (auto client = engine::HttpRemoteConfigClient::Create(services.remoteConfig, error)) {
      platform.Set(std::move(client));
    } else {
      engine::Log::Error("{}; the game runs on the stored remote values", error);
    }
  }
  if (services.analytics != nullptr) {
    platform.Use(services.analytics);
  }
  platform.Use(static_cast<engine::AdMediation*>(services.AdNetwork()));
  platform.Use(static_cast<engine::AppOpenAds*>(services.AppOpenNetwork()));
  platform.Use(&services.Notifications());

  game::AdsManager& ads = *refs.adsManager;
  ads.Setup(data.services.adsUnitInfo, &services.AdsSession());
  ads.isNotShowAds = services.Mode() == AdsMode::Off;

  // Before the launch sets the first level up: its first roll and the change-gun buttons read them.
  game::AnalyticsEvents::Instance().ReadStoredRemoteValues();
  // Last: the session launches on the first frame, once everything else exists.
  scene.CreateObject("GameSession").AddComponent<game::GameSession>();
  return refs;
}

bool PressPlay(const game::LevelScene& refs) {
  return refs.uiManager != nullptr && refs.uiManager->IsHomeShown() && refs.home != nullptr &&
         refs.home->playButton != nullptr && refs.home->playButton->Click();
}

void FollowAdCard(engine::Scene& scene, RunServices& services) {
  const engine::LocalAdNetwork* network = services.AdNetwork();
  // From the moment an ad is asked for: it comes up on the next pump, and
  // nothing may be pressed behind it in between.
  const bool isCardUp = network != nullptr && network->IsScreenTaken();
  if (isCardUp != services.isPausedForAd) {
    services.isPausedForAd = isCardUp;
    scene.SendApplicationPause(isCardUp);
  }
}

}  // namespace app
