#include "game/services/AnalyticsEvents.h"

#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfig.h"

namespace game {

void AnalyticsEvents::PushEventVersionAndLevel(const std::string& id, const std::string& suffix) {
  if (id == kLevelStartId) {
    logged.clear();
  }
  logged.push_back({id, suffix});
  // Looked up per event rather than kept: events are few (a handful per
  // turn), and the services object may be replaced or gone at scene end.
  if (auto* services = GetScene().FindObjectOfType<engine::PlatformServices>(/*includeInactive=*/true)) {
    name_.assign(id);
    name_.append(suffix);
    services->GetAnalytics().LogEvent(name_);
  }
}

void AnalyticsEvents::OnStart() {
  RemoteConfig* remote = RemoteConfig::InstanceIfAny();
  if (remote == nullptr) {
    return;
  }
  remote->LoadingOldRemoteConfigStored();
  remote->FetchOrSetDefaultValue();
  // The change-gun buttons take their cooldown once, when the game first
  // comes up; a fetched value counts from the next run.
  if (GameManager* gm = GameManager::InstanceIfAny()) {
    gm->SetUpChangeGunCooldown(remote->ChangeGunCooldown());
  }
}

}  // namespace game
