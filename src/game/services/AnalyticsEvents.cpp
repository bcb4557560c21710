#include "game/services/AnalyticsEvents.h"

#include "game/core/GameManager.h"
#include "game/services/RemoteConfig.h"

namespace game {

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
